// Normal and boss spawners and the daily hunt that places everything at once:
// every target and fake on its own route, boss scale, the tutorial showcase,
// the zombie kind's combat, a missing route or pool, and the daily hunt's
// distinct random routes with the used-up route list.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "game/core/constants.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/spawners/base_normal_spawner.h"
#include "game/mission/spawners/daily_hunt1_spawner.h"
#include "tests/mission/spawner_test_support.h"

namespace missiontest {
namespace {

// Six routes, one target kind and two fake kinds, which the tests change before they call
// PrepareMissionSpawners.
class NormalSpawnerTest : public SpawnerTest {
protected:
    NormalSpawnerTest() {
        for (int number = 1; number <= 6; ++number) {
            // Route numbers start at 1 and the vector at 0, so route n is routes[n - 1]. Each has
            // a place of its own, which lets positions tell them apart.
            routes.push_back(&AddRoute(spawner, number, {10.0f * static_cast<float>(number), 0, 50}));
        }
        spawn->newSpawners = {&spawner};
        AddKind(4, 40);  // a model of its own: pools are found through the table
        AddKind(5, 5);
        AddKind(6, 6);
        // Kind takes the enemy's id, how many to place and the route numbers to place them on, one
        // enemy to a route.
        data.targetEnemy = Kind(4, 3, {1, 2, 3});
        data.fakeEnemies = std::vector<EnemySpawnData>{Kind(5, 2, {4, 5}), Kind(6, 0, {6})};
    }

    // Made as a member, so it exists before the constructor body adds routes to it, and after the
    // base scene is ready.
    BaseNormalSpawner& spawner = Make<BaseNormalSpawner>("spawner");
    std::vector<NavPointRoute*> routes;
    GameMissionData data;
};

TEST_F(NormalSpawnerTest, EveryTargetAndFakeTakesItsOwnRouteAtOnce) {
    spawn->PrepareMissionSpawners(data);
    ASSERT_EQ(spawn->targetCount(), 3);
    ASSERT_EQ(spawn->fakeCount(), 2) << "a kind of none spawns none";
    // The order is part of the check: targets on routes 1 to 3 first, then the fakes on 4 and 5.
    // Route 6 stays free, as its kind has a count of 0.
    EXPECT_EQ(RoutesOnMap(),
              (std::vector<const NavPointRoute*>{routes[0], routes[1], routes[2], routes[3], routes[4]}));
    for (const auto& enemy : spawn->enemiesOnMap) {
        EXPECT_EQ(enemy->enemySpawner.Get(), &spawner);
        EXPECT_EQ(enemy->transform().localScale(), engine::Vector3::one()) << "scaled only in boss missions";
        EXPECT_FALSE(enemy->isShowcase);
    }
    EXPECT_EQ(spawn->GetTargetEnemies()[0]->stats.id, 4);
    EXPECT_EQ(spawn->GetFakeEnemies()[0]->stats.id, 5);
}

TEST_F(NormalSpawnerTest, ABossIsScaledUpAndTutorialEnemiesWaitAtTheirRoutesStart) {
    struct Case {
        const char* name;
        MissionModes mode;
        TutorialStep step;
        engine::Vector3 scale;
        bool showcase;
    };
    const Case cases[] = {
        {"boss", MissionModes::Boss, TutorialStep::GoToMainMenu, Constants::bossScale, false},
        {"mission", MissionModes::Mission, TutorialStep::GoToMainMenu, engine::Vector3::one(), false},
        {"first tutorial mission", MissionModes::Mission, TutorialStep::ShootAndKill, engine::Vector3::one(),
         true},
    };
    // Leaves a single enemy, the target on route 2, so the checks can read element 0 and
    // routes[1].
    data.fakeEnemies.reset();
    data.targetEnemy = Kind(4, 1, {2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.type = c.mode;
        // The mode is given both in the argument and in the mission's own data, so that the two
        // agree for whichever the code reads.
        mission->thisMission = data;
        TutorialManager::step = c.step;
        spawn->PrepareMissionSpawners(data);
        // The count is 1 in each row, so preparing again replaces the earlier enemies and does not
        // add to them.
        ASSERT_EQ(spawn->targetCount(), 1);
        NavPointEnemyController& enemy = *spawn->GetTargetEnemies()[0];
        EXPECT_EQ(enemy.transform().localScale(), c.scale);
        EXPECT_EQ(enemy.isShowcase, c.showcase);
        if (c.showcase) {
            // A showcase enemy stands on the first point of its route until the showcase ends.
            EXPECT_EQ(enemy.transform().position(), routes[1]->points[0]->transform().position());
            spawn->DisableShowcase();
            EXPECT_FALSE(enemy.isShowcase) << "a start without the loader's hand-over";
        }
        enemy.transform().SetLocalScale(engine::Vector3::one());  // pooled enemies keep their scale
    }
}

// The two gaps act differently. Route 9 does not exist, so targets 1, 9, 2 stop after the first
// and route 2 is not tried. Kind 8 was never added and has no pool, so its two enemies are left
// out, but kind 5 still takes route 6.
TEST_F(NormalSpawnerTest, AMissingRouteEndsItsKindAndAMissingPoolSkipsTheEnemy) {
    engine::LogCapture log;
    data.targetEnemy = Kind(4, 3, {1, 9, 2});
    data.fakeEnemies = std::vector<EnemySpawnData>{Kind(8, 2, {4, 5}), Kind(5, 1, {6})};
    spawn->PrepareMissionSpawners(data);
    EXPECT_EQ(spawn->targetCount(), 1) << "route 9 is not on the map: the targets stop there";
    EXPECT_EQ(spawn->fakeCount(), 1) << "kind 8 has no pool; the next kind still spawns";
    EXPECT_TRUE(log.Contains("no enemy of kind 8"));
}

TEST_F(NormalSpawnerTest, TheZombieKindTurnsCombatOn) {
    AddKind(BasicMission::kZombieEnemyID, 1);
    data.fakeEnemies = std::vector<EnemySpawnData>{Kind(BasicMission::kZombieEnemyID, 1, {5})};
    // A count of 0 leaves the zombie as the one enemy placed, so combat cannot have been turned on
    // by another kind.
    data.targetEnemy = Kind(4, 0, {1});
    spawn->PrepareMissionSpawners(data);
    EXPECT_EQ(spawn->fakeCount(), 1);
    EXPECT_TRUE(GameStatusHolder::ingameCombatEnabled);
}

// Three targets and two fakes fill the five routes exactly.
class DailyHunt1SpawnerTest : public SpawnerTest {
protected:
    DailyHunt1SpawnerTest() {
        for (int number = 1; number <= 5; ++number) {
            routes.push_back(&AddRoute(spawner, number, {12.0f * static_cast<float>(number), 0, 40}));
        }
        spawn->newSpawners = {&spawner};
        AddKind(4, 4);
        AddKind(5, 5);
        data.type = MissionModes::DailyHunting;
        data.targetEnemy = Kind(4, 3, {1, 2, 3, 4, 5});
        // Route 9 is not on this map. The fakes still appear, which shows that their own list is
        // not used and that they draw from the targets' routes.
        data.fakeEnemies = std::vector<EnemySpawnData>{Kind(5, 2, {9, 9})};
    }

    DailyHunt1Spawner& spawner = Make<DailyHunt1Spawner>("daily");
    std::vector<NavPointRoute*> routes;
    GameMissionData data;
};

// Each seed has to give a full set of distinct routes, and the seeds together more than one order.
TEST_F(DailyHunt1SpawnerTest, EveryEnemyTakesADifferentTargetRouteInRandomOrder) {
    std::set<std::vector<const NavPointRoute*>> orders;
    for (int seed = 1; seed <= 6; ++seed) {
        // A fixed seed makes each draw repeatable, so a failure can be run again.
        engine::Random::InitState(seed);
        spawn->PrepareMissionSpawners(data);
        ASSERT_EQ(spawn->targetCount(), 3);
        ASSERT_EQ(spawn->fakeCount(), 2) << "fakes take the target routes still free";
        std::vector<const NavPointRoute*> used = RoutesOnMap();
        // Stored before the sort, since sorted lists would be the same for each seed and hide the
        // order.
        orders.insert(used);
        // Sorted by address merely to compare the two lists as sets; a route used twice would push
        // another out and fail.
        std::sort(used.begin(), used.end());
        std::vector<const NavPointRoute*> all(routes.begin(), routes.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(used, all) << "all five routes, each once";
    }
    // A spawner that took the routes in a fixed order would leave a single entry here.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(DailyHunt1SpawnerTest, MoreEnemiesThanRoutesIsLoggedAndTheRestAreLeftOut) {
    engine::LogCapture log;
    // Three targets and four fakes make 7 enemies on 5 routes. The targets are placed first and
    // keep their three, so two of the four fakes find a place. The empty list does no harm, as
    // fakes take the targets' routes.
    data.fakeEnemies = std::vector<EnemySpawnData>{Kind(5, 4, {})};
    spawn->PrepareMissionSpawners(data);
    EXPECT_TRUE(log.Contains("daily hunt 0 has 7 enemies on 5 target routes"));
    EXPECT_EQ(spawn->targetCount(), 3);
    EXPECT_EQ(spawn->fakeCount(), 2);
}

}  // namespace
}  // namespace missiontest
