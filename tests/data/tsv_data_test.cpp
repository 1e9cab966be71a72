// The tab-separated table reader: the three table shapes, the markers, the
// column rules and the errors that name the table, line and column.

#include "game/data/tsv_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_check.h"
#include "tests/data/data_test_support.h"

namespace {

using data_testing::RowsText;

struct ReadCase {
    const char* name;
    const char* text;
    int descriptorRowNo;
    int dataCount;
    std::vector<std::string> columns;
    const char* rows;  // RowsText of the result
};

TEST(TSVData, ReadsRowsByTheCallersHeaderAndDataLines) {
    const ReadCase cases[] = {
        {"a content table with \\r\\n and no final break",
         "w1\tw2\r\nid\tname\r\n1\ta",
         1,
         2,
         {"id", "name"},
         "id=1,name=a"},
        {"one final line break ends the last line",
         "w1\tw2\r\nid\tname\r\n1\ta\r\n",
         1,
         2,
         {"id", "name"},
         "id=1,name=a"},
        {"\\n and \\r\\n mix",
         "w1\tw2\nid\tname\r\n1\ta\n2\tb",
         1,
         2,
         {"id", "name"},
         "id=1,name=a|id=2,name=b"},
        {"cells beyond the first line's width are dropped",
         "w1\tw2\nid\tname\n1\ta\tdropped",
         1,
         2,
         {"id", "name"},
         "id=1,name=a"},
        {"#IGNORE skips a line", "w1\tw2\nid\tname\n#IGNORE\tx\n2\tb", 1, 2, {"id", "name"}, "id=2,name=b"},
        {"#EOF ends the table", "w1\tw2\nid\tname\n1\ta\n#EOF\tx\n3\tc", 1, 2, {"id", "name"}, "id=1,name=a"},
        {"markers count only as the whole first cell",
         "w1\tw2\nid\tname\n#IGNORE \tx\n#eof\ty",
         1,
         2,
         {"id", "name"},
         "id=#IGNORE ,name=x|id=#eof,name=y"},
        {"an empty, an ignored and a repeated header cell name no column",
         "w\tw\tw\tw\nid\t#IGNORE\t\tid\n1\t2\t3\t4",
         1,
         2,
         {"id"},
         "id=1"},
        {"names differ by case", "w\tw\nID\tid\n1\t2", 1, 2, {"ID", "id"}, "ID=1,id=2"},
        {"backslash-n becomes a line break, nothing else changes",
         "w\tw\nid\tname\n a\\nb \tc\\\\nd\\t",
         1,
         2,
         {"id", "name"},
         "id= a\nb ,name=c\\\nd\\t"},
        {"a lone carriage return stays in the cell",
         "w\tw\nid\tname\n1\ta\rb",
         1,
         2,
         {"id", "name"},
         "id=1,name=a\rb"},
        {"an empty cell is an empty text", "w\tw\nid\tname\n\t", 1, 2, {"id", "name"}, "id=,name="},
        {"a two-line content table is empty", "w1\tw2\nid\tname", 1, 2, {"id"}, ""},
        {"translation shape: header on line 0, data from 1",
         "string_id\tstring\nhello\tHi",
         0,
         1,
         {"string_id", "string"},
         "string_id=hello,string=Hi"},
        {"tuning shape: line 1 is never data",
         "key\tval\nnot data\tx\nStunTime\t4",
         0,
         2,
         {"key", "val"},
         "key=StunTime,val=4"},
        {"a one-column table's final line break is no row", "id\n1\n", 0, 1, {"id"}, "id=1"},
        {"the header is not looked at when there is no data line", "w\tw\nid\tname", 7, 2, {"id"}, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TSVData table = TSVData::GetDataFromTSVText(c.text, c.descriptorRowNo, c.dataCount);
        EXPECT_EQ(RowsText(table, c.columns), c.rows);
    }
}

// A table of `columns` distinct names, whose last names repeat the first ones.
std::string WideTable(int columns, int repeated) {
    std::string widths;
    std::string header;
    std::string row;
    for (int column = 0; column < columns; ++column) {
        const char* separator = column == 0 ? "" : "\t";
        const int name = column < columns - repeated ? column : column - (columns - repeated);
        widths += std::string(separator) + "w";
        header += std::string(separator) + "c" + std::to_string(name);
        row += std::string(separator) + std::to_string(column);
    }
    return widths + "\n" + header + "\n" + row;
}

// Downloaded tables are read on the main thread: a header of 400,000 columns
// took seconds when each name was inserted into the sorted index by itself.
// The work is counted in slots of the column index visited, so the claim holds
// however busy the machine; the read's time is tsv_data_bench's.
TEST(TSVData, AWideHeaderIsIndexedInLinearWork) {
    constexpr int kColumns = 200000;
    constexpr int kRepeated = 10;  // the leftmost of a repeated name is read
    const TSVData table = TSVData::GetDataFromTSVText(WideTable(kColumns, kRepeated), 1, 2);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table[0].Count(), kColumns - kRepeated);
    EXPECT_EQ(*table[0].Find("c7"), "7");
    EXPECT_EQ(*table[0].Find("c199989"), "199989");

    // Each name costs a look-up and a placing at a few slots each, whatever
    // the width: four times the columns, about four times the slots.
    const TSVData narrow = TSVData::GetDataFromTSVText(WideTable(kColumns / 4, kRepeated), 1, 2);
    const auto wideProbes = static_cast<double>(table[0].headerIndexProbes());
    const auto narrowProbes = static_cast<double>(narrow[0].headerIndexProbes());
    EXPECT_GE(wideProbes, 2.0 * kColumns - kRepeated) << "every name looked up, every new one placed";
    EXPECT_LT(wideProbes, 6.0 * kColumns);
    EXPECT_LT(wideProbes / narrowProbes, 4.5);
}

TEST(TSVData, BadInputNamesTheTableTheLineAndTheColumn) {
    struct Case {
        const char* name;
        const char* text;
        int descriptorRowNo;
        int dataCount;
        const char* error;
    };
    const Case cases[] = {
        {"a second final line break leaves an empty last line", "w1\tw2\r\nid\tname\r\n1\ta\r\n\r\n", 1, 2,
         "[TSVData] Raw/guns: line 4, column 2: the line has 1 cell where the first line sets 2"},
        {"a short data line", "w1\tw2\tw3\nid\tname\tx\n1\ta\tb\n2\tb\n", 1, 2,
         "[TSVData] Raw/guns: line 4, column 3: the line has 2 cells where the first line sets 3"},
        {"a short line after #EOF still fails", "w1\tw2\nid\tname\n#EOF\tx\nshort", 1, 2,
         "[TSVData] Raw/guns: line 4, column 2:"},
        {"a short line before the data fails too", "w1\tw2\nid\nfirst\tx", 1, 2,
         "[TSVData] Raw/guns: line 2, column 2:"},
        {"the header past the end", "w1\tw2\nid\tname\n1\ta", 5, 2,
         "[TSVData] Raw/guns: line 6: the header line is past the end of the table (3 lines)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)TSVData::GetDataFromTSVText(c.text, c.descriptorRowNo, c.dataCount, "Raw/guns");
            ADD_FAILURE() << "read without error";
        } catch (const TSVDataError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

TEST(TSVData, RowsAnswerByColumnNameAndFailForColumnsTheHeaderLacks) {
    const TSVData table =
        TSVData::GetDataFromTSVText("w\tw\nid\tname\n1\ta\n#IGNORE\t\n2\tb", 1, 2, "Raw/guns");
    ASSERT_EQ(table.Count(), 2);
    const TSVData::Row& row = table[1];
    EXPECT_EQ(row["name"], "b");
    EXPECT_EQ(row.line(), 4);
    std::string cell = "kept?";
    EXPECT_FALSE(row.TryGetValue("damage", cell));
    EXPECT_EQ(cell, "");
    try {
        (void)row["damage"];
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "[TSVData] Raw/guns: line 5: The given key 'damage' was not present in the dictionary.");
    }
    EXPECT_THROW((void)table[2], std::out_of_range);
    EXPECT_THROW((void)table[-1], std::out_of_range);
}

TEST(TSVData, RowsMadeByCodeKeepTheirOwnColumns) {
    TSVData table = TSVData::GetDataFromTSVText("w\tw\nid\tname\n1\ta\n2\tb", 1, 2);
    TSVData::Row changed = table[0];
    changed.Add("extra", "x");
    EXPECT_THROW(changed.Add("id", "again"), std::invalid_argument);
    EXPECT_FALSE(table[1].ContainsKey("extra"));  // its sibling shares the read columns

    TSVData::Row made;
    made.Add("id", "3");
    table.Add(made);
    EXPECT_EQ(RowsText(table, {"id", "name"}), "id=1,name=a|id=2,name=b|id=3,name=-(1)");
    EXPECT_EQ(table[2].line(), -1);
}

// A table's cells are views into its text: a row copied out of the table, or
// changed after it, must still read what the table read once the table and
// its other rows are gone.
TEST(TSVData, RowsOutliveTheirTableAndKeepTheirCells) {
    struct Case {
        const char* name;
        int rowIndex;
        std::vector<const char*> added;  // cells "extra", "more" added to the copy
        bool addsAfterTheTable;          // the cells are added once the table is gone
        const char* rows;                // RowsText over {"id", "name", "extra"} of the copy
    };
    const Case cases[] = {
        {"a plain row", 0, {}, false, "id=1,name=a,extra=-(2)"},
        {"a row whose line break was unescaped", 1, {}, false, "id=2,name=b\nc,extra=-(2)"},
        {"a row given a long cell",
         1,
         {"a long cell that no small buffer holds"},
         false,
         "id=2,name=b\nc,extra=a long cell that no small buffer holds"},
        {"the last row given two cells", 2, {"x", "y"}, false, "id=3,name=d,extra=x(4)"},
        {"the first row given two cells after its table", 0, {"x", "y"}, true, "id=1,name=a,extra=x(4)"},
        {"the last row given two cells after its table", 2, {"x", "y"}, true, "id=3,name=d,extra=x(4)"},
    };
    const char* const names[] = {"extra", "more"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSVData::Row row;
        const auto add = [&row, &c, &names] {
            for (std::size_t i = 0; i < c.added.size(); ++i) row.Add(names[i], c.added[i]);
        };
        {
            const TSVData table =
                TSVData::GetDataFromTSVText(std::string("w\tw\nid\tname\n1\ta\n2\tb\\nc\n3\td"), 1, 2);
            row = table[c.rowIndex];
            if (!c.addsAfterTheTable) add();
        }
        if (c.addsAfterTheTable) add();
        TSVData copy;
        copy.Add(row);
        EXPECT_EQ(RowsText(copy, {"id", "name", "extra"}), c.rows);
        if (c.added.size() > 1) {
            EXPECT_EQ(row["more"], c.added[1]);
        }
    }
}

TEST(TSVData, MatrixHoldsEveryLineCutToTheFirstLinesWidth) {
    const TSVData::Matrix matrix = TSVData::GetMatrixFromTSVText("a\tb\n#EOF\tx\ty\nc\\nd\t");
    EXPECT_EQ(matrix, (TSVData::Matrix{{"a", "b"}, {"#EOF", "x"}, {"c\\nd", ""}}));
    EXPECT_THROW((void)TSVData::GetMatrixFromTSVText("a\tb\nc"), TSVDataError);
}

// The plain form of the split: lines cut at every "\n" (a "\r" before it
// dropped, one final break starting no line), then each line's cells at every
// tab, cut to the first line's width; a line's index when one is short.
struct PlainSplit {
    TSVData::Matrix lines;
    int shortLine = -1;
};
PlainSplit SplitPlainly(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        const std::size_t end = at > start && text[at - 1] == '\r' ? at - 1 : at;
        lines.push_back(text.substr(start, end - start));
        start = at + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    PlainSplit split;
    std::size_t width = 0;
    for (const std::string& line : lines) {
        std::vector<std::string> cells;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (split.lines.empty()) width = cells.size();
        if (cells.size() < width && split.shortLine < 0)
            split.shortLine = static_cast<int>(split.lines.size());
        if (cells.size() > width) cells.resize(width);
        split.lines.push_back(std::move(cells));
    }
    return split;
}

// The reader finds a line's end, its cells and its backslashes in one pass,
// many bytes at a time: texts of every mix of the bytes that matter, across
// the edges of the blocks it looks at, must split as the plain form does.
TEST(TSVData, TheOnePassSplitAnswersAsAPlainSplit) {
    // Cells of plain bytes, carriage returns, backslashes and extra tabs;
    // lines of three cells, now and then two, ended by "\n" or "\r\n".
    constexpr char kBytes[] = {'a', 'a', '\t', '\r', '\\', 'n', '\\', 'a'};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t count) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 16) % count;
    };
    int reads = 0;
    int refusals = 0;
    for (int textIndex = 0; textIndex < 3000; ++textIndex) {
        // A unique three-column header, then a body as long as two blocks and more.
        std::string body;
        const auto length = static_cast<std::size_t>(textIndex % 200);
        while (body.size() < length) {
            const std::uint32_t cells = next(16) == 0 ? 2 : 3;
            for (std::uint32_t cell = 0; cell < cells; ++cell) {
                if (cell > 0) body += '\t';
                for (std::uint32_t i = next(12); i > 0; --i) body += kBytes[next(sizeof(kBytes))];
            }
            if (body.size() < length || next(2) == 0) body += next(2) == 0 ? "\n" : "\r\n";
        }
        const std::string text = "c0\tc1\tc2\n" + body;
        SCOPED_TRACE(testing::Message() << "text " << textIndex);
        const PlainSplit plain = SplitPlainly(text);
        if (plain.shortLine >= 0) {
            ++refusals;
            const std::string where =
                "[TSVData] t: line " + std::to_string(plain.shortLine + 1) + ", column ";
            try {
                (void)TSVData::GetMatrixFromTSVText(text, "t");
                ADD_FAILURE() << "the matrix read without error";
            } catch (const TSVDataError& error) {
                EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
            }
            try {
                (void)TSVData::GetDataFromTSVText(text, 0, 1, "t");
                ADD_FAILURE() << "the table read without error";
            } catch (const TSVDataError& error) {
                EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
            }
            continue;
        }
        ++reads;
        ASSERT_EQ(TSVData::GetMatrixFromTSVText(text, "t"), plain.lines);
        const TSVData table = TSVData::GetDataFromTSVText(text, 0, 1, "t");
        ASSERT_EQ(table.Count() + 1, static_cast<int>(plain.lines.size()));
        for (int row = 0; row < table.Count(); ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                std::string cell = plain.lines[static_cast<std::size_t>(row) + 1][column];
                for (std::size_t at = cell.find("\\n"); at != std::string::npos;
                     at = cell.find("\\n", at + 1))
                    cell.replace(at, 2, "\n");
                EXPECT_EQ(*table[row].Find("c" + std::to_string(column)), cell);
            }
        }
    }
    EXPECT_GT(reads, 300) << "too few texts read to tell";
    EXPECT_GT(refusals, 200) << "too few texts refused to tell";
}

TEST(TSVData, ResourceReadersDropTxtAndUseTheirShapes) {
    const data_testing::Folders folders;
    folders.Resource("Raw/guns.txt", "w1\tw2\nid\tname\n1\tRifle");
    folders.Resource("Raw/Translations - en.txt", "string_id\tstring\nok\tOK");
    folders.Stored("matrix.tsv", "a\tb\nc\td");

    EXPECT_EQ(RowsText(TSVData::GetDataFromTSVFile("Raw/guns.txt"), {"id", "name"}), "id=1,name=Rifle");
    EXPECT_EQ(RowsText(TSVData::GetDataFromTSVFile("Raw/guns"), {"id", "name"}), "id=1,name=Rifle");
    EXPECT_EQ(RowsText(TSVData::GetDataFromTSVFileCustom("Raw/guns", 0, 1), {"w1", "w2"}),
              "w1=id,w2=name|w1=1,w2=Rifle");
    EXPECT_EQ(RowsText(TSVData::GetDataFromTSVFileTranslation("Raw/Translations - en.txt", 0, 1),
                       {"string_id", "string"}),
              "string_id=ok,string=OK");
    EXPECT_EQ(TSVData::GetMatrixFromTSVFile(folders.DataFile("matrix.tsv")),
              (TSVData::Matrix{{"a", "b"}, {"c", "d"}}));

    EXPECT_THROW((void)TSVData::GetMatrixFromTSVFile(folders.DataFile("missing.tsv")), std::runtime_error);
    try {
        (void)TSVData::GetDataFromTSVFile("Raw/enemies.txt");
        ADD_FAILURE() << "no error";
    } catch (const TSVDataError& error) {
        EXPECT_STREQ(error.what(), "[TSVData] no text resource \"Raw/enemies\"");
    }
}

// The start's check reads the translation tables for one column: the read
// must refuse every text the whole read refuses, with its words, and copy the
// kept cells alone; a visit of the rows without the table, likewise.
TEST(TSVData, AReadOfSomeColumnsFailsAsTheWholeReadAndKeepsOnlyThose) {
    struct Case {
        const char* name;
        const char* text;
        const char* rows;  // RowsText over {"id", "size_mod"}; empty: the read fails
    };
    const Case cases[] = {
        {"rows keep the named columns only", "id\tstring\tsize_mod\n1\ta\t0.5\n2\tb\\nc\t\n",
         "id=1,size_mod=0.5|id=2,size_mod="},
        {"a column the header lacks stays absent", "id\tstring\n1\ta", "id=1,size_mod=-(1)"},
        {"of equal names the leftmost is kept", "size_mod\tid\tsize_mod\n0.1\t1\t0.9", "id=1,size_mod=0.1"},
        {"markers skip and end as in the whole read", "id\tsize_mod\n#IGNORE\t1\n2\t3\n#EOF\t\n4\t5",
         "id=2,size_mod=3"},
        {"a short line in a column not kept", "id\tstring\tsize_mod\n1\ta\t2\n3\tb", ""},
        {"a short line after #EOF", "id\tsize_mod\n#EOF\t1\nx", ""},
        {"no rows under the header", "id\tsize_mod\n#EOF\t1", ""},
        {"an escaped line break in a kept cell", "id\tsize_mod\n1\ta\\nb", "id=1,size_mod=a\nb"},
    };
    const std::string_view kept[] = {"id", "size_mod"};
    // The rows as the visit hands them, with their lines, and the table's the same way.
    const auto visited = [&kept] {
        std::string text;
        TSVData::VisitColumnsFromTSVFile(
            "Raw/Translations - xx.txt", 0, 1, kept,
            [&text](int line, std::span<const std::optional<std::string_view>> cells) {
                text += std::to_string(line) + ":";
                for (const std::optional<std::string_view> cell : cells)
                    text += std::string(cell.value_or("-")) + ";";
            });
        return text;
    };
    const auto tableRows = [](const TSVData& table) {
        std::string text;
        for (const TSVData::Row& row : table.list()) {
            text += std::to_string(row.line()) + ":";
            for (const char* column : {"id", "size_mod"})
                text += std::string(row.Find(column).value_or("-")) + ";";
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const data_testing::Folders folders;
        folders.Resource("Raw/Translations - xx.txt", c.text);
        const TableCheck strict;
        std::string wholeError;
        try {
            (void)TSVData::GetDataFromTSVFileCustom("Raw/Translations - xx.txt", 0, 1);
        } catch (const TSVDataError& error) {
            wholeError = error.what();
        }
        std::string tableText;
        try {
            const TSVData table = TSVData::GetColumnsFromTSVFile("Raw/Translations - xx.txt", 0, 1, kept);
            EXPECT_EQ(RowsText(table, {"id", "size_mod"}), c.rows);
            EXPECT_EQ(wholeError, "");
            for (const TSVData::Row& row : table.list()) EXPECT_FALSE(row.ContainsKey("string"));
            tableText = tableRows(table);
        } catch (const TSVDataError& error) {
            EXPECT_EQ(std::string(c.rows), "");
            EXPECT_EQ(error.what(), wholeError);
        }
        // The visit without a table gives the same rows, or fails in the same words.
        try {
            EXPECT_EQ(visited(), tableText);
            EXPECT_EQ(wholeError, "");
        } catch (const TSVDataError& error) {
            EXPECT_EQ(std::string(c.rows), "");
            EXPECT_EQ(error.what(), wholeError);
        }
    }
}

}  // namespace
