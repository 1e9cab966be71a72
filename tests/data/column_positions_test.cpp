// A table's readers find each column once a table and read the rest of its
// rows by position: whatever order, branch or header a row brings, every cell
// must be the one its name finds.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/content_row.h"
#include "game/data/table_check.h"
#include "game/data/tsv_data.h"

namespace {

// What a reader saw, as "name=cell" (or "name=-" for a column the header lacks).
using Seen = std::vector<std::string>;

// Asks for `names` through the row and writes down each answer.
void Ask(const ContentRow& row, const std::vector<std::string>& names, Seen& seen) {
    // One buffer for every name: a name at the same address is not the same name.
    std::string asked;
    for (const std::string& name : names) {
        asked = name;
        const std::optional<std::string_view> cell = row.Cell(asked);
        seen.push_back(name + "=" + (cell ? std::string(*cell) : std::string("-")));
    }
}

struct BranchCase {
    const char* name;
    const char* text;  // header on line 0, data from line 1
    // The columns asked for in a row, by the row's first cell: a reader that branches.
    std::vector<std::string> (*names)(std::string_view first);
    bool addsToTheSecondRow;  // the second row gets a column of its own, so a header of its own
};

TEST(ColumnPositions, EveryCellIsTheOneItsNameFinds) {
    const std::vector<BranchCase> cases{
        {"the same columns in every row", "id\tname\tcost\n1\ta\t5\n2\tb\t6\n3\tc\t7",
         [](std::string_view) {
             return std::vector<std::string>{"id", "cost", "name"};
         },
         false},
        {"another branch in some rows", "id\tname\tcost\n1\ta\t5\n2\tb\t6\n1\tc\t7",
         [](std::string_view first) {
             return first == "1" ? std::vector<std::string>{"id", "name"}
                                 : std::vector<std::string>{"cost", "id", "name"};
         },
         false},
        {"a column the header lacks, then one it has at that step",
         "id\tname\tcost\n1\ta\t5\n2\tb\t6\n1\tc\t7",
         [](std::string_view first) {
             return first == "1" ? std::vector<std::string>{"id", "missing", "cost"}
                                 : std::vector<std::string>{"id", "name", "missing"};
         },
         false},
        {"fewer columns, then more", "id\tname\tcost\n2\ta\t5\n1\tb\t6\n2\tc\t7",
         [](std::string_view first) {
             return first == "1" ? std::vector<std::string>{"id"}
                                 : std::vector<std::string>{"id", "name", "cost", "extra"};
         },
         false},
        {"long names alike at both ends",
         "a_long_column_name_one\ta_long_column_name_two\ta_long_column_xxxx_one\n1\t2\t3\n4\t5\t6",
         [](std::string_view first) {
             return first == "1"
                        ? std::vector<std::string>{"a_long_column_name_one", "a_long_column_name_two"}
                        : std::vector<std::string>{"a_long_column_xxxx_one", "a_long_column_name_one"};
         },
         false},
        {"a row with a header of its own", "id\tname\n1\ta\n2\tb\n3\tc",
         [](std::string_view) {
             return std::vector<std::string>{"id", "extra", "name"};
         },
         true},
    };
    for (const BranchCase& test : cases) {
        SCOPED_TRACE(test.name);
        TSVData read = TSVData::GetDataFromTSVText(test.text, 0, 1, "fixture");
        TSVData table;
        for (int index = 0; index < read.Count(); ++index) {
            TSVData::Row row = read[index];
            if (test.addsToTheSecondRow && index == 1) row.Add("extra", "own");
            table.Add(row);
        }
        Seen byName, byPosition;
        ColumnPositions positions;
        for (const TSVData::Row& cells : table.list()) {
            const std::vector<std::string> names = test.names(cells.Find(cells.NameAt(0)).value_or(""));
            Ask(ContentRow(cells, "fixture"), names, byName);
            Ask(ContentRow(cells, "fixture", positions), names, byPosition);
        }
        EXPECT_EQ(byPosition, byName);
    }
}

// A fault found by position fails in its row, at its step, in the words a
// look-up by name gives: the rows before it read their cells by position.
TEST(ColumnPositions, FaultsFailInTheirRowAsByName) {
    const TableCheck strict;
    struct FaultCase {
        const char* name;
        const char* text;
        const char* error;
    };
    const std::vector<FaultCase> cases{
        {"a cell that is no number", "id\tcost\n1\t5\n2\tx",
         "[GameDataHolder] Raw/fixture: line 3, column cost: \"x\" is not a whole number"},
        {"a column the header lacks, asked for in one row", "id\tcost\n1\t5\n2\t6",
         "[GameDataHolder] Raw/fixture: line 3, column name: the header has no such column"},
        {"a column every row needs", "id\n1\n2",
         "[GameDataHolder] Raw/fixture: line 2, column cost: the header has no such column, and every row "
         "needs it"},
    };
    for (const FaultCase& test : cases) {
        SCOPED_TRACE(test.name);
        const TSVData table = TSVData::GetDataFromTSVText(test.text, 0, 1, "Raw/fixture");
        int rows = 0;
        try {
            ForEachContentRow(table, "Raw/fixture", [&rows](const ContentRow& row) {
                int id = 0, cost = 0;
                row.ReadPresent("id", id);
                row.ReadPresent("cost", cost);
                if (id == 2) (void)row.Text("name");
                ++rows;
            });
            ADD_FAILURE() << "the table must fail";
        } catch (const TSVDataError& error) {
            EXPECT_STREQ(error.what(), test.error);
        }
        EXPECT_LE(rows, 1);
    }
}

}  // namespace
