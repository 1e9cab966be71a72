// The gun table: which cell fills which field of a gun step, and the cells
// that stop the load.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/game_data_holder.h"
#include "game/data/table_check.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;

// The tests share the static table GameDataHolder::guns: they fill it through LoadGuns and read it
// back, so what a test sees there is the work of its latest load.
class GunTableTest : public data_testing::ContentTablesTest {
protected:
    // Header and row are tab-separated. The gun is returned by value, so a later load cannot
    // change it. Reading begin() needs a row in the table, which the single row passed here
    // provides unless the load throws first.
    static Gun LoadOne(const char* header, const char* row) {
        GameDataHolder::LoadGuns(ContentRows("Raw/guns", header, {row}));
        return GameDataHolder::guns.begin()->second;
    }
};

TEST_F(GunTableTest, CellsFillTheirFields) {
    struct Case {
        const char* name;
        const char* header;
        const char* row;
        std::function<void(const Gun&)> check;
    };
    // Each header names only the columns under test. In the first case "1" goes to id and "2;4"
    // splits into minimum 2 and maximum 4. Upgrade counts from 0, so 14 is the last step and 13 is
    // not. A missing dmg column leaves 0, while an empty dmg cell stops the load, as the next test
    // shows.
    const Case cases[] = {
        {"map lock min;max", "id\tmap_lock", "1\t2;4",
         [](const Gun& g) { EXPECT_EQ(std::pair(g.mapLockMin, g.mapLockMax), std::pair(2, 4)); }},
        {"empty map lock", "id\tmap_lock", "1\t",
         [](const Gun& g) { EXPECT_EQ(std::pair(g.mapLockMin, g.mapLockMax), std::pair(0, 0)); }},
        {"\"-\" gold price", "id\tcost_quant1", "1\t-", [](const Gun& g) { EXPECT_EQ(g.cost1Quant, -1); }},
        {"water resistance 0", "id\twater_ressistance", "1\t0",
         [](const Gun& g) { EXPECT_FALSE(g.waterRessistance); }},
        {"water resistance 2", "id\twater_ressistance", "1\t2",
         [](const Gun& g) { EXPECT_TRUE(g.waterRessistance); }},
        {"empty scope", "id\tscope_id", "1\t", [](const Gun& g) { EXPECT_EQ(g.scopeID, 0); }},
        {"scope that is no number", "id\tscope_id", "1\tx", [](const Gun& g) { EXPECT_EQ(g.scopeID, 1); }},
        {"scope 3", "id\tscope_id", "1\t3", [](const Gun& g) { EXPECT_EQ(g.scopeID, 3); }},
        {"no damage column", "id\tgun", "1\t2", [](const Gun& g) { EXPECT_EQ(g.damage, 0); }},
        {"blanks around a number", "id\tdmg", "1\t 77 ", [](const Gun& g) { EXPECT_EQ(g.damage, 77); }},
        {"decimal point", "id\treload_clip\tshoot_spd", "1\t2.75\t-0.5",
         [](const Gun& g) {
             // Both values are exact in binary, so a difference here comes from the parsing and
             // not from rounding.
             EXPECT_FLOAT_EQ(g.reloadTime, 2.75f);
             EXPECT_FLOAT_EQ(g.shootSpeed, -0.5f);
         }},
        {"last step", "id\tupgrade", "15\t14", [](const Gun& g) { EXPECT_TRUE(g.IsMaximumUpgraded()); }},
        {"step before the last", "id\tupgrade", "14\t13",
         [](const Gun& g) { EXPECT_FALSE(g.IsMaximumUpgraded()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(LoadOne(c.header, c.row));
    }
}

TEST_F(GunTableTest, BadCellsNameTableLineAndColumn) {
    const data_testing::BadTableCase cases[] = {
        {"\"-\" diamond price", "id\tcost_quant2", {"1\t-"}, "Raw/guns: line 3, column cost_quant2"},
        {"map lock without a second map", "id\tmap_lock", {"1\t2"}, "Raw/guns: line 3, column map_lock"},
        {"empty damage", "id\tdmg", {"1\t50", "2\t"}, "Raw/guns: line 4, column dmg"},
        {"damage that is no number", "id\tdmg", {"1\tten"}, "column dmg: \"ten\" is not a whole number"},
        {"repeated id",
         "id\tdmg",
         {"16\t1", "16\t2"},
         "line 4, column id: the key 16 is already in the table"},
        {"no id column", "dmg", {"1", "2"}, "line 4, column id"},
        {"highest zoom 2: an empty zoom range", "id\tmax_zoom", {"1\t8", "2\t2"}, "line 4, column max_zoom"},
    };
    data_testing::ExpectEachErrorNamesItsFault(
        cases,
        [](const char* header, const std::vector<std::string>& rows) {
            GameDataHolder::LoadGuns(ContentRows("Raw/guns", header, rows));
        },
        [](const data_testing::BadTableCase& c) {
            // This count holds only while the faulty row is the last of its case: one row leaves 0
            // guns, two rows leave 1. A new case must keep that order.
            EXPECT_EQ(GameDataHolder::guns.Count(), static_cast<int>(c.rows.size()) - 1)
                << "rows before the fault stay";
        });
}

TEST_F(GunTableTest, ALoadReplacesTheRows) {
    GameDataHolder::LoadGuns(ContentRows("Raw/guns", "id\tdmg", {"1\t10", "2\t20"}));
    GameDataHolder::LoadGuns(ContentRows("Raw/guns", "id\tdmg", {"3\t30"}));
    ASSERT_EQ(GameDataHolder::guns.Count(), 1);
    EXPECT_EQ(GameDataHolder::GetGun(3).damage, 30);
    // Id 1 came from the first load only, so finding it here would mean that the loads add up.
    EXPECT_THROW((void)GameDataHolder::GetGun(1), std::out_of_range);
}

TEST_F(GunTableTest, GroupLookUps) {
    std::vector<std::string> rows;
    // Ids 1 to 45 fill three groups of 15, numbered from 0. Damage is ten times the id, so a
    // damage value tells which row was read.
    for (int id = 1; id <= 45; ++id) rows.push_back(std::to_string(id) + "\t" + std::to_string(10 * id));
    GameDataHolder::LoadGuns(ContentRows("Raw/guns", "id\tdmg", rows));
    // Group 2 starts after id 30, so its step 3 is 2 * 15 + 3 = 33.
    EXPECT_EQ(GameDataHolder::GetGunWithGroup(2, 3)->id, 33);
    // The same sum for step 0 gives 30, a row that is in the table, so the empty result comes from
    // the step being 0 and not from a failed look-up.
    EXPECT_FALSE(GameDataHolder::GetGunWithGroup(2, 0).has_value()) << "a group not owned";
    EXPECT_EQ(GameDataHolder::GetGunMaxDmg(2), 450) << "the damage of the group's step 15, id 45";
    // The last step of group 3 would be id 60, beyond the 45 rows.
    EXPECT_THROW((void)GameDataHolder::GetGunMaxDmg(3), std::out_of_range);
}

// A play load keeps 0 for a column the header lacks; the start check refuses
// the table instead, naming the first column every row reads that it lacks.
TEST_F(GunTableTest, UnderTheStartCheckAColumnEveryRowReadsIsRequired) {
    const char* header = "id\tgun\twater_ressistance\tupgrade\tcost_id1\tcost_quant1";
    {
        // The check lasts as long as this object, so it needs a name and the inner block: the load
        // after the closing brace runs without it.
        const TableCheck check;
        const std::string error = ErrorOf([&] { (void)LoadOne(header, "1\t1\t0\t0\t3\t-"); });
        EXPECT_NE(error.find("Raw/guns: line 3, column cost_id2: the header has no such column"),
                  std::string::npos)
            << error;
    }
    // The same header and row that were refused above now load, with the missing cost_id2 left at
    // 0.
    EXPECT_EQ(LoadOne(header, "1\t1\t0\t0\t3\t-").cost2Id, 0) << "a play load after the check";
}

}  // namespace
