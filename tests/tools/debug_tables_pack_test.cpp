// The debug spawn tables as the pack ships them: the attack-area view reads
// every row it needs, each integer row parses, and every table has one cell
// per mission of its mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/tools/debug_attack_area.h"

namespace {

// Uses the registered game content in place of hand-written tables, so a failure here can point to
// the data as well as to the code. The registrations are global and are cleared again for the
// tests that follow.
class DebugTablesPackTest : public ::testing::Test {
protected:
    DebugTablesPackTest() {
        ResetGameStatics();
        content::RegisterContent();
    }
    ~DebugTablesPackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        ResetGameStatics();
    }

    engine::Engine engine;
};

TEST_F(DebugTablesPackTest, TheAttackAreaViewReadsEveryShippedTable) {
    auto& area = engine::GameObject::Create("DebugAttackArea").AddComponent<DebugAttackArea>();
    // SetData throws on a missing row or a cell that is not a number. The ASSERT ends the test
    // there, so half-filled arrays are not counted below.
    ASSERT_NO_THROW(area.SetData());

    // The cell counts are copied when the case list is built, so the list has to come after
    // SetData.
    struct Case {
        const char* name;
        size_t cells;
        size_t expected;
    };
    // One cell per mission: 150 normal missions, 30 bosses, 90 prey and 105 hunter hunts.
    const Case cases[] = {
        {"mission player spawns", area.missionPlayerSpawnPoints.size(), 150},
        {"mission enemy spawns", area.missionEnemySpawnPoints.size(), 150},
        {"mission enemies", area.enemyID.size(), 150},
        {"mission enemy spawn ids", area.enemySpawnPointID.size(), 150},
        {"first fakes", area.enemyFake1ID.size(), 150},
        {"second fake spawn ids", area.enemyFake2SpawnPointID.size(), 150},
        {"boss player spawns", area.bossPlayerSpawnPoints.size(), 30},
        {"boss enemies", area.bossenemyID.size(), 30},
        {"boss spawn ids", area.bossenemySpawnPointID.size(), 30},
        {"prey player spawns", area.freelance1PlayerSpawnPoints.size(), 90},
        {"prey routes", area.freelance1RoutePoints.size(), 90},
        {"prey levels", area.freelance1LevelID.size(), 90},
        {"hunter player spawns", area.freelance2PlayerSpawnPoints.size(), 105},
        {"hunter levels", area.freelance2LevelID.size(), 105},
    };
    // Rows are used side by side by mission index, so one lost or extra tab in a row would shift
    // later missions. A count such as 149 in place of 150 reveals that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cells, c.expected);
    }
    for (int spawn : area.missionPlayerSpawnPoints) EXPECT_GT(spawn, 0) << "every mission places the player";
    // One cell can name several spawns joined by semicolons. The split at tabs leaves them
    // together, which is why this row is kept as text.
    EXPECT_EQ(area.enemySpawnPointID.front(), "1;2;3") << "the first normal mission's target spawns";
}

TEST_F(DebugTablesPackTest, ARowBeyondATableStillFails) {
    // Rows count from 0, so 4 asks for a fifth row. The call is static and needs no view object,
    // and the exact exception type is fixed here.
    EXPECT_THROW((void)DebugAttackArea::GetBossDataRow(4), std::out_of_range);
}

}  // namespace
