// The sheet-access module's sheet model: rows under a descriptor line with its
// markers, trimmed and de-duplicated names and ragged lines; the grid; the
// row and list queries and their errors; the debug texts; the sheet list and
// its JSON form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_fields.h"
#include "game/core/static_reset.h"
#include "game/services/sheets/sheet_access_settings.h"
#include "game/services/sheets/tsv_data.h"
#include "game/services/sheets/tsv_file_list.h"
#include "tests/engine/app/temp_folder.h"

namespace sheet_model_test_cases {

using Vexmo::GoogleDriveAccess::TSVData;
using Vexmo::GoogleDriveAccess::TSVFile;
using Vexmo::GoogleDriveAccess::TSVFileList;
using SheetRowCells = std::vector<std::pair<std::string, std::string>>;

// Feeds short tab-separated texts to the sheet model and compares whole results, so a wrong order,
// a lost cell or an extra row all show. Rows are flattened here into name and value pairs in
// iteration order, which lets one comparison cover names, values and column order. Parsing is
// tested first from texts, then queries and growing rows on the parsed data, then the same parser
// reading from a file. The sheet list has a fixture of its own, because a new list takes its test
// sheet's document from the current settings, which must be set before the list is made.
[[nodiscard]] std::vector<SheetRowCells> SheetRowsOf(const TSVData& data) {
    std::vector<SheetRowCells> rows;
    for (const TSVData::Row& row : data) {
        // The row's entry is added before its cells are read, so a row without columns still
        // counts as one empty entry.
        SheetRowCells& cells = rows.emplace_back();
        for (const auto& [name, value] : row) cells.emplace_back(name, value);
    }
    return rows;
}

TEST(SheetModel, RowsFollowTheDescriptorLineAndItsMarkers) {
    struct Case {
        const char* name;
        std::string text;
        // Counts lines from 1 up to and including the one with the column names; data starts on
        // the next line. In the first case -1 takes the names from the second line, below a title.
        int descriptorRow;
        std::vector<SheetRowCells> rows;
    };
    // Two cases worth tracing. In the first, #IGNORE drops its own line while #EOF ends the
    // reading, so "3\tC" gives no row. In the one with repeated names, the trimmed names are "id",
    // "id", "" and "name"; the second "id" and the empty name lose their columns, which leaves x
    // and w out of x, y, z, w. In the expected rows, {} means no row at all and {{}} means one row
    // without cells.
    const Case cases[] = {
        {"title, names, #IGNORE and #EOF with the default row",
         "Title\tx\nid\tname\n1\tA\n#IGNORE\tskipped\n2\tB\n#EOF\tx\n3\tC",
         -1,
         {{{"id", "1"}, {"name", "A"}}, {{"id", "2"}, {"name", "B"}}}},
        {"descriptor row 1 makes every later line data",
         "id\tname\n1\tA\n2\tB",
         1,
         {{{"id", "1"}, {"name", "A"}}, {{"id", "2"}, {"name", "B"}}}},
        {"a text of exactly the descriptor's lines gives no row", "Title\nid\tname", 2, {}},
        {"fewer lines than the descriptor row give no row", "id\tname", 3, {}},
        {"repeated, padded and empty names keep the first column",
         "id\t id \t\tname \nx\ty\tz\tw",
         1,
         {{{"id", "x"}, {"name", "w"}}}},
        {"cells beyond the first line's width are dropped",
         "a\tb\n1\t2\t3\t4",
         1,
         {{{"a", "1"}, {"b", "2"}}}},
        {"missing cells read as empty texts", "a\tb\tc\n1", 1, {{{"a", "1"}, {"b", ""}, {"c", ""}}}},
        {"CRLF and LF both end lines",
         "a\tb\r\n1\t2\n3\t4\r\n5\t6",
         1,
         {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}, {{"a", "5"}, {"b", "6"}}}},
        {"markers are exact: padded or lower case is data",
         "a\tb\n #IGNORE\t1\n#eof\t2",
         1,
         {{{"a", " #IGNORE"}, {"b", "1"}}, {{"a", "#eof"}, {"b", "2"}}}},
        {"cells keep their blanks", "a\n  x  ", 1, {{{"a", "  x  "}}}},
        {"a closing line break leaves an empty row",
         "a\tb\n1\t2\n",
         1,
         {{{"a", "1"}, {"b", "2"}}, {{"a", ""}, {"b", ""}}}},
        {"a row with no named column is kept", "\t\n1\t2", 1, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SheetRowsOf(TSVData::GetDataFromTSVText(c.text, c.descriptorRow)), c.rows);
    }
}

TEST(SheetModel, TheGridIsAsWideAsTheFirstLine) {
    struct Case {
        const char* name;
        std::string text;
        // The grid keeps every line, the first included, and gives each the first line's number of
        // cells. With a first line of two cells, "1\t2\t3" loses its 3 and "x" gains an empty
        // second cell.
        TSVData::Matrix grid;
    };
    const Case cases[] = {
        {"an empty text is one empty line", "", {{""}}},
        {"a closing break adds an empty line", "a\tb\n", {{"a", "b"}, {"", ""}}},
        {"extra cells dropped, missing ones empty", "a\tb\n1\t2\t3\nx", {{"a", "b"}, {"1", "2"}, {"x", ""}}},
        {"empty lines kept in the middle", "a\n\nb", {{"a"}, {""}, {"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSVData::GetMatrixFromTSVText(c.text), c.grid);
    }
}

TEST(SheetModel, QueriesAnswerNoneWhereTheyMayAndFailWhereTheyMust) {
    const TSVData data = TSVData::GetDataFromTSVText("id\tname\n1\tA\n2\tB", 1);
    ASSERT_EQ(data.Count(), 2);
    EXPECT_EQ(data[1]["name"], "B");
    // With two rows the valid indices are 0 and 1. Both neighbours of that range must throw, so
    // the index has to be checked for negative values as well.
    EXPECT_THROW((void)data[2], std::out_of_range);
    EXPECT_THROW((void)data[-1], std::out_of_range);
    EXPECT_THROW((void)data[0]["missing"], std::out_of_range) << "a row's indexer with an unknown column";
    // The text starts out filled to show that a failed lookup empties it, rather than leaving an
    // earlier value for the caller to mistake for a result.
    std::string value = "stale";
    EXPECT_FALSE(data[0].TryGetValue("missing", value));
    EXPECT_TRUE(value.empty());
    EXPECT_TRUE(data[0].TryGetValue("id", value));
    EXPECT_EQ(value, "1");

    // A search answers with a pointer, null when no row matches, so callers must test it before
    // use. The indexers throw instead.
    const TSVData::Row* found = data.FindRow([](const TSVData::Row& row) { return row["name"] == "B"; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ((*found)["id"], "2");
    EXPECT_EQ(data.FindRow([](const TSVData::Row&) { return false; }), nullptr);

    // Line numbers start at 1 and -1 asks for the default; 0 and other negative numbers are
    // refused.
    EXPECT_THROW((void)TSVData::GetDataFromTSVText("a\n1", 0), std::invalid_argument);
    EXPECT_THROW((void)TSVData::GetDataFromTSVText("a\n1", -2), std::invalid_argument);
}

TEST(SheetModel, ARowThatGrowsLeavesTheOtherRowsOfItsTextAlone) {
    TSVData data = TSVData::GetDataFromTSVText("id\tname\n1\tA\n2\tB", 1);
    // The row is copied and then given a column more. The new name must reach neither the row it
    // was copied from nor the other rows of the text.
    TSVData::Row grown = data[0];
    grown.Add("extra", "x");
    // A column name can be held once. The refused call leaves no trace in the column count, which
    // is 3 below: id, name and extra.
    EXPECT_THROW(grown.Add("id", "again"), std::invalid_argument);
    data.Add(grown);
    EXPECT_EQ(data[2]["extra"], "x");
    EXPECT_EQ(data[2].Count(), 3);
    EXPECT_FALSE(data[0].ContainsKey("extra")) << "the column list is shared by the text's rows";
    EXPECT_FALSE(data[1].ContainsKey("extra"));
    EXPECT_EQ(data[1].DebugKeysString(), "[id, name]");
}

TEST(SheetModel, DebugTextsLayOutTheColumns) {
    const TSVData data = TSVData::GetDataFromTSVText("id\tname\n1\tA", 1);
    EXPECT_EQ(data[0].ToDebugString(), "{\n\tid: 1\n\tname: A\n}");
    EXPECT_EQ(data[0].DebugKeysString(), "[id, name]");
    EXPECT_EQ(data[0].DebugValsString(), "[1, A]");
    // A row that never came from a text has no columns, and must still print as an empty pair of
    // braces and brackets.
    const TSVData::Row empty;
    EXPECT_EQ(empty.ToDebugString(), "{\n}");
    EXPECT_EQ(empty.DebugKeysString(), "[]");
    EXPECT_EQ(TSVData::Row::ToPrintableString({}), "[]");
    EXPECT_EQ(TSVData::GetTag(), "[TSVData] ");
}

TEST(SheetModel, FilesAreReadWholeAndAMissingOneIsAnError) {
    const engine::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "sheet.tsv";
    // Binary mode keeps the line breaks as written on every platform. The stream is a temporary,
    // so it is closed at the end of the statement, before the file is read.
    std::ofstream(file, std::ios::binary) << "Title\tx\nid\tname\n7\tG\n";
    const TSVData data = TSVData::GetDataFromTSVFile(file, -1);
    // The closing line break counts as a further empty line. The file therefore has four lines:
    // title, names, "7\tG" and an empty one, of which the last two are data rows.
    ASSERT_EQ(data.Count(), 2);
    EXPECT_EQ(data[0]["name"], "G");
    EXPECT_EQ(TSVData::GetMatrixFromTSVFile(file).size(), 4U);
    EXPECT_THROW((void)TSVData::GetDataFromTSVFile(folder.path() / "missing.tsv", -1), std::runtime_error);
    EXPECT_THROW((void)TSVData::GetMatrixFromTSVFile(folder.path() / "missing.tsv"), std::runtime_error);
}

// Gives the list tests known settings. These are held statically and would outlive a test, so the
// game's statics are reset both before the settings are made and after the test.
class SheetListTest : public ::testing::Test {
protected:
    SheetListTest() {
        ResetGameStatics();
        Vexmo::GoogleDriveAccess::SheetAccessSettings settings;
        settings.testSpreadsheetId = "doc-of-tests";
        Vexmo::GoogleDriveAccess::SheetAccessSettings::SetCurrent(settings);
    }
    ~SheetListTest() override { ResetGameStatics(); }
};

TEST_F(SheetListTest, ANewListHoldsTheTestSheet) {
    const TSVFileList list;
    EXPECT_EQ(list.Count(), 1);
    const TSVFile* test = list["testfile"];
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->gid, "0");
    EXPECT_EQ(test->id, "doc-of-tests");
    EXPECT_EQ(test->displayName, "testfile");
    // An unknown name gives a null pointer here, whereas a row's indexer throws for an unknown
    // column.
    EXPECT_EQ(list["unknown"], nullptr);
    EXPECT_EQ(
        test->ToString(),
        "[TSVFile: displayName=testfile, internalName=testfile, id=doc-of-tests, gid=0, modifiedDate=]");
    EXPECT_EQ(TSVFile().displayName, " ");
    EXPECT_EQ(TSVFile().descriptorRow, -1);
}

TEST_F(SheetListTest, AddingRemovingAndTheJsonRoundTripKeepTheKeys) {
    TSVFileList list;
    TSVFile guns("guns", "doc", "42");
    guns.modifiedDate = engine::DateTime(2024, 3, 1, 12, 34, 56);
    list.Add(guns);
    // The internal name alone is the key: another document and gid do not make the sheet a
    // different one. The refused sheet leaves the count at 2, the test sheet and "guns".
    EXPECT_THROW(list.Add(TSVFile("guns", "other", "1")), std::invalid_argument);
    EXPECT_EQ(list.Count(), 2);

    const std::string json = list.ToJson();
    EXPECT_NE(json.find("\n  \"tsvs\""), std::string::npos) << "pretty printed: " << json;
    std::string renamed = json;
    // A sheet's own name inside the text is overruled by the key it is held under.
    renamed.replace(renamed.find("\"internalName\": \"guns\""), 22, "\"internalName\": \"gone\"");
    const TSVFileList back = TSVFileList::FromJson(renamed);
    ASSERT_EQ(back.Count(), 2);
    TSVFile read;
    ASSERT_TRUE(back.TryGetValue("guns", read));
    EXPECT_EQ(read.internalName, "guns");
    EXPECT_EQ(read.gid, "42");
    EXPECT_EQ(read.modifiedDate, guns.modifiedDate);
    // Sorted by name, "guns" would come before "testfile"; this order shows that the round trip
    // keeps the order of addition.
    EXPECT_EQ(std::vector<std::string>({back.begin()->first, std::next(back.begin())->first}),
              std::vector<std::string>({"testfile", "guns"}))
        << "the order of addition";

    list.Remove(guns);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.TryGetValue("guns", read));
    EXPECT_THROW((void)TSVFileList::FromJson("not json"), engine::JsonError);
}

}  // namespace sheet_model_test_cases
