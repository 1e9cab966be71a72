// The debug attack area's four tables: read once per process, split at line
// feeds and tabs, integer rows parsed cell by cell, and the errors of a
// missing resource, a missing row and a cell that is not a number.

#include "game/tools/debug_attack_area.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/data/data_test_support.h"

namespace {

using Cells = std::vector<std::string>;
using Numbers = std::vector<int>;

// The parsed tables are static and read only once, so without a reset on both sides a test would
// see the rows of the one before it.
class DebugAttackAreaTest : public ::testing::Test {
protected:
    DebugAttackAreaTest() { DebugAttackArea::ResetForTesting(); }
    ~DebugAttackAreaTest() override { DebugAttackArea::ResetForTesting(); }

    // Line ends as the spreadsheet export writes them: "\r\n".
    void WriteTables() const {
        folders.Resource("Data/Missions.txt",
                         "1\t2\t3\r\n10\t11\r\n4\t5\r\nsp1\tsp2\r\n6\r\n7\t8\r\nf1\r\nf2\tf3");
        folders.Resource("Data/Bosses.txt", "21\t22\r\n31\r\n9\r\nboss_sp");
        folders.Resource("Data/Freelance1.txt", "41\r\nrouteA\trouteB\r\n2");
        folders.Resource("Data/Freelance2.txt", "51\t52\r\nrouteC\r\n3\t4");
    }

    data_testing::Folders folders;
    engine::Engine engine;
};

TEST_F(DebugAttackAreaTest, SetDataFillsEveryArrayFromItsRow) {
    WriteTables();
    DebugAttackArea& area = engine::GameObject::Create("Area").AddComponent<DebugAttackArea>();
    area.SetData();

    // The last cell of this row is really "3\r", since only line feeds and tabs split the text.
    // The integer parse must therefore accept a trailing carriage return.
    EXPECT_EQ(area.missionPlayerSpawnPoints, (Numbers{1, 2, 3}));
    EXPECT_EQ(area.missionEnemySpawnPoints, (Numbers{10, 11}));
    EXPECT_EQ(area.enemyID, (Numbers{4, 5}));
    // Text rows keep the carriage return of the line end except on the last line.
    EXPECT_EQ(area.enemySpawnPointID, (Cells{"sp1", "sp2\r"}));
    EXPECT_EQ(area.enemyFake1ID, (Numbers{6}));
    EXPECT_EQ(area.enemyFake2ID, (Numbers{7, 8}));
    EXPECT_EQ(area.enemyFake1SpawnPointID, (Cells{"f1\r"}));
    EXPECT_EQ(area.enemyFake2SpawnPointID, (Cells{"f2", "f3"}));
    EXPECT_EQ(area.bossPlayerSpawnPoints, (Numbers{21, 22}));
    EXPECT_EQ(area.bossEnemySpawnPoints, (Numbers{31}));
    EXPECT_EQ(area.bossenemyID, (Numbers{9}));
    EXPECT_EQ(area.bossenemySpawnPointID, (Cells{"boss_sp"}));
    EXPECT_EQ(area.freelance1PlayerSpawnPoints, (Numbers{41}));
    EXPECT_EQ(area.freelance1RoutePoints, (Cells{"routeA", "routeB\r"}));
    EXPECT_EQ(area.freelance1LevelID, (Numbers{2}));
    EXPECT_EQ(area.freelance2PlayerSpawnPoints, (Numbers{51, 52}));
    EXPECT_EQ(area.freelance2RoutePoints, (Cells{"routeC\r"}));
    EXPECT_EQ(area.freelance2LevelID, (Numbers{3, 4}));
    EXPECT_TRUE(area.allEnabled);
}

TEST_F(DebugAttackAreaTest, TablesAreReadOncePerProcess) {
    WriteTables();
    EXPECT_EQ(DebugAttackArea::GetFreelance2DataRow(1), (Cells{"routeC\r"}));
    // One row request for the fourth table is enough to load them. The shared text buffer then
    // holds that table, the last one read.
    EXPECT_EQ(DebugAttackArea::tsv, "51\t52\r\nrouteC\r\n3\t4") << "the text last loaded";

    // The file is replaced after the load. A second read would return the single cell "99", so
    // getting the old row back proves that the parsed copy is used.
    folders.Resource("Data/Freelance2.txt", "99");
    EXPECT_EQ(DebugAttackArea::GetFreelance2DataRow(0), (Cells{"51", "52\r"}));
}

TEST_F(DebugAttackAreaTest, BadTablesFailTheCall) {
    struct Case {
        const char* name;
        const char* missions;  // none: the resource is missing
        int row;
    };
    // A table of "1\r\n2" has rows 0 and 1, which makes 2 the first index beyond it. The negative
    // row checks the other end.
    const Case cases[] = {
        {"missing resource", nullptr, 0}, {"row beyond the table", "1\r\n2", 2}, {"negative row", "1", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugAttackArea::ResetForTesting();
        // Each case gets its own folders with the other three tables present, so only the missions
        // table can cause the failure.
        data_testing::Folders own;
        own.Resource("Data/Bosses.txt", "1");
        own.Resource("Data/Freelance1.txt", "1");
        own.Resource("Data/Freelance2.txt", "1");
        if (c.missions) own.Resource("Data/Missions.txt", c.missions);
        EXPECT_ANY_THROW((void)DebugAttackArea::GetMissionDataRow(c.row));
        // A bad row index fails after the tables have loaded, so the flag is set. With a missing
        // resource the load itself fails and the flag stays false.
        EXPECT_EQ(DebugAttackArea::Init, c.missions != nullptr);
    }
}

TEST_F(DebugAttackAreaTest, AnIntegerRowWithTextFailsSetData) {
    WriteTables();
    // The bad cell is written before the first read, because a later change would go unseen. The
    // missions table stays valid, so it is the boss row with "x22" that makes SetData throw.
    folders.Resource("Data/Bosses.txt", "21\tx22\r\n31\r\n9\r\nboss_sp");
    DebugAttackArea& area = engine::GameObject::Create("Area").AddComponent<DebugAttackArea>();
    EXPECT_ANY_THROW(area.SetData());
}

}  // namespace
