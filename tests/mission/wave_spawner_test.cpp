// The wave spawners on their timelines: wave sizes and delays, the cap of
// live enemies, the stun freeze, route cycling from a random start into the
// route's wave group, alerts, a mission without routes, and the daily hunt's
// per-kind records with the targets kept in reserve.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "game/core/constants.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawners/daily_hunt2_spawner.h"
#include "game/mission/spawners/freelance_spawner.h"
#include "game/player/weapon.h"
#include "tests/mission/spawner_test_support.h"

namespace missiontest {
namespace {

// The runs below pass this step, so the timers move a sixtieth of a second at a time; 0.05 s is
// three frames, enough for a spawn that is due at once.
constexpr float kFrame = 1.0f / 60.0f;

class FreelanceSpawnerTest : public SpawnerTest {
protected:
    FreelanceSpawnerTest() {
        for (int number = 1; number <= 3; ++number) {
            routes.push_back(&AddRoute(spawner, number, {15.0f * static_cast<float>(number), 0, 60}));
        }
        spawn->newSpawners = {nullptr, &spawner};
        AddKind(4, 4);
        data.type = MissionModes::FreelancePrey;
        data.isFreelanceMechanic = true;
        data.targetEnemySpawnID = 1;
        // The largest int as the mission's maximum keeps the supply of targets from ending, which
        // leaves the waves, the delays and the cap to limit spawning.
        data.targetEnemy = Kind(4, 2147483647);
        data.targetEnemy.amountPerWaveMin = 3;
        data.targetEnemy.amountPerWaveMax = 3;
        data.delayInWave = 1;
        data.delayBetweenWaves = 5;
        // Route 3 is on the map but not in this list, so the mission has two routes to use.
        data.freelanceRoute = std::vector<int>{1, 2};
    }

    // Tests change data before calling this. The controller picks and prepares the spawner first,
    // and onGameStart is fired once that is done.
    void Start() {
        mission->thisMission = data;
        spawn->PrepareMissionSpawners(data);
        GameController::onGameStart.Fire();
    }

    // Takes the live targets off the map, as deaths do.
    void KillAll() {
        const auto targets = spawn->targetEnemies;
        for (const auto& enemy : targets) spawn->RemoveEnemy(*enemy);
    }

    FreelanceSpawner& spawner = Make<FreelanceSpawner>("freelance");
    std::vector<NavPointRoute*> routes;
    GameMissionData data;
};

TEST_F(FreelanceSpawnerTest, WavesOfThreeComeOneADelayApartWithABreakBetween) {
    Start();
    struct Step {
        const char* name;
        double seconds;
        int spawned;
    };
    // The times add up: spawns fall near 0, 1 and 2 s, and the 5 s break puts the fourth near 7 s
    // and the fifth near 8 s. The checks are at 0.05, 1.05, 2.05, 6.55, 7.55 and 8.55 s.
    const Step steps[] = {{"the first at once", 0.05, 1},     {"one a second", 1.0, 2},
                          {"the wave's third", 1.0, 3},       {"then a break", 4.5, 3},
                          {"the next wave after it", 1.0, 4}, {"one a second again", 1.0, 5}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        engine.RunSeconds(s.seconds, kFrame);
        EXPECT_EQ(spawn->EnemyCount(), s.spawned);
    }
}

TEST_F(FreelanceSpawnerTest, RoutesCycleFromARandomStartEachIntoItsOwnGroup) {
    // Waves of ten keep the break away from the first four spawns, which come near 0, 0.1, 0.2 and
    // 0.3 s.
    data.targetEnemy.amountPerWaveMin = data.targetEnemy.amountPerWaveMax = 10;
    data.delayInWave = 0.1f;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Start();
        engine.RunSeconds(0.4, kFrame);
        ASSERT_EQ(spawn->EnemyCount(), 4);
        const std::vector<const NavPointRoute*> used = RoutesOnMap();
        // Two routes taken in turn give A, B, A, B; which one is A depends on the seed.
        EXPECT_NE(used[0], used[1]);
        EXPECT_EQ(used[0], used[2]);
        EXPECT_EQ(used[1], used[3]);
        ASSERT_EQ(spawner.enemyGroups.size(), 2u);
        // Groups follow the order of the mission's route list: routes[0] is number 1 and owns
        // group 0.
        const size_t firstGroup = used[0] == routes[0] ? 0 : 1;
        EXPECT_EQ(spawner.enemyGroups[firstGroup].size(), 2u);
        EXPECT_EQ(spawner.enemyGroups[1 - firstGroup].size(), 2u);
        spawn->RemoveEnemy(*spawn->targetEnemies.front());
        EXPECT_EQ(spawner.enemyGroups[firstGroup].size(), 1u) << "a dead enemy leaves its group";
        // Resets and empties the map so that the next seed again counts its four enemies from
        // none.
        ResetHandler::ResetAll();
        spawn->DestroyEnemies();
    }
}

TEST_F(FreelanceSpawnerTest, NoMoreThanEightLiveTargetsAndTheNextComesAsSoonAsOneIsGone) {
    // Twenty a wave, 0.1 s apart, would put well over eight on the map within 3 s, so the cap is
    // what stops them.
    data.targetEnemy.amountPerWaveMin = data.targetEnemy.amountPerWaveMax = 20;
    data.delayInWave = 0.1f;
    Start();
    engine.RunSeconds(3, kFrame);
    EXPECT_EQ(spawn->targetCount(), Constants::maxEnemiesOnMap);
    spawn->RemoveEnemy(*spawn->targetEnemies.front());
    // One frame is far shorter than the 0.1 s delay, so the spawn must have been due already and
    // held by the cap alone. The removed enemy is dying but no longer a target, which frees its
    // place.
    engine.RunFrame(kFrame);
    EXPECT_EQ(spawn->targetCount(), Constants::maxEnemiesOnMap) << "on the next frame, whatever the delay";
}

TEST_F(FreelanceSpawnerTest, AStunOrThePendingEndFreezesBothTimers) {
    Start();
    engine.RunSeconds(0.5, kFrame);
    ASSERT_EQ(spawn->EnemyCount(), 1);
    GameStatusHolder::spawningDisabled = true;
    engine.RunSeconds(10, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 1);
    GameStatusHolder::spawningDisabled = false;
    // Half of the 1 s delay had passed before the stun: 0.5 + 0.45 is 0.95 s, too early, and 0.1
    // more makes 1.05 s. A timer that ran on through the stun, or began again after it, would miss
    // one of these checks.
    engine.RunSeconds(0.45, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 1) << "the spawn timer resumes where it stopped";
    engine.RunSeconds(0.1, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 2);

    auto& progress = Make<MissionProgressController>("progress");
    // The stun is over by now, so the pending end alone must hold back the third spawn, otherwise
    // due within 1 s, for the whole 5 s.
    progress.waitingForLevelEnd = true;
    engine.RunSeconds(5, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 2);
}

TEST_F(FreelanceSpawnerTest, SpawningSlowsWithTheEnemyTimelineAndStopsWithGlobal) {
    Start();
    engine.RunSeconds(0.05, kFrame);
    ASSERT_EQ(spawn->EnemyCount(), 1);
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Enemy, 0.5f);
    // On the Enemy timeline 0.05 + 1.5 / 2 = 0.8 s have gone, short of the 1 s delay; 0.6 s more
    // add 0.3 and reach 1.1.
    engine.RunSeconds(1.5, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 1) << "a second of delay takes two at half speed";
    engine.RunSeconds(0.6, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 2);
    // Back to full speed before the freeze, so that stopping Global is the one reason nothing
    // comes.
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Enemy, 1);
    TimeManager::FreezeTime();
    engine.RunSeconds(5, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 2) << "a popup's freeze of Global";
    TimeManager::UnFreezeTime();
    engine.RunSeconds(1.1, kFrame);
    EXPECT_EQ(spawn->EnemyCount(), 3);
}

TEST_F(FreelanceSpawnerTest, TheFirstAlertingShotAlertsEveryLaterSpawn) {
    Start();
    engine.RunSeconds(0.05, kFrame);
    // Fired between the first spawn and the second: the enemy already on the map stays unalerted,
    // and the one that comes later starts alerted.
    Weapon::ShootAlertEvent.Fire();
    engine.RunSeconds(1.0, kFrame);
    ASSERT_EQ(spawn->EnemyCount(), 2);
    EXPECT_FALSE(spawn->targetEnemies[0]->isAlerted());
    EXPECT_TRUE(spawn->targetEnemies[1]->isAlerted());
}

TEST_F(FreelanceSpawnerTest, AMissionWithoutFreelanceRoutesIsLoggedAndSpawnsNothing) {
    // An empty list and a list of numbers with no route on the map, which has 1 to 3, end the same
    // way. The log is captured anew for each, so the second cannot pass on the first one's
    // message.
    for (const std::vector<int>& given : {std::vector<int>{}, std::vector<int>{7, 8}}) {
        engine::LogCapture log;
        data.freelanceRoute = given;
        Start();
        engine.RunSeconds(2, kFrame);
        EXPECT_EQ(spawn->EnemyCount(), 0);
        EXPECT_TRUE(log.Contains("has no freelance route"));
    }
}

class DailyHunt2SpawnerTest : public SpawnerTest {
protected:
    DailyHunt2SpawnerTest() {
        for (int number = 1; number <= 4; ++number) {
            routes.push_back(&AddRoute(spawner, number, {15.0f * static_cast<float>(number), 0, 60}));
        }
        spawn->newSpawners = {&spawner};
        AddKind(4, 4);
        AddKind(5, 5);
        AddKind(6, 6);
        data.type = MissionModes::DailyHunting;
        data.isFreelanceMechanic = true;
        data.targetEnemy = Kind(4, 6);
        data.targetEnemy.amountPerWaveMin = data.targetEnemy.amountPerWaveMax = 1;
        // Kind 6 has a maximum of 0 and so gets no record; kind 5 is the one fake in play.
        data.fakeEnemies = std::vector<EnemySpawnData>{Kind(5, 5), Kind(6, 0)};
        (*data.fakeEnemies)[0].amountPerWaveMin = (*data.fakeEnemies)[0].amountPerWaveMax = 1;
        data.delayInWave = 1;
        data.delayBetweenWaves = 2;
        data.freelanceRoute = std::vector<int>{1, 2, 3};
        data.minimalReservedTargets = 2;
    }

    void Start() {
        mission->thisMission = data;
        spawn->PrepareMissionSpawners(data);
        GameController::onGameStart.Fire();
    }

    DailyHunt2Spawner& spawner = Make<DailyHunt2Spawner>("daily");
    std::vector<NavPointRoute*> routes;
    GameMissionData data;
};

TEST_F(DailyHunt2SpawnerTest, EachKindHasARecordOnARouteOfItsOwn) {
    Start();
    ASSERT_EQ(spawner.freelanceSpawnersData.size(), 2u) << "a kind of none has no record";
    EXPECT_TRUE(spawner.freelanceSpawnersData[0].isTarget);
    EXPECT_FALSE(spawner.freelanceSpawnersData[1].isTarget);
    EXPECT_NE(spawner.freelanceSpawnersData[0].freelanceRouteNo,
              spawner.freelanceSpawnersData[1].freelanceRouteNo);
    EXPECT_GT(spawner.GetTimeScale(), 0) << "the timelines' scales taken when it joined them";
}

TEST_F(DailyHunt2SpawnerTest, FakesWaitUntilMoreThanTheReservedTargetsAreOnTheMap) {
    Start();
    // Each wave: one target; the fake waits for a third non-fake. A step that
    // spawns nothing ends the wave, so each wave is one target and a break.
    struct Step {
        const char* name;
        double seconds;
        int targets, fakes;
    };
    // A target comes near 0 s, the step at 1 s finds nothing to spawn, and the 2 s break leads to
    // the next target near 3 s and another near 6 s. The checks are at 0.05, 3.25 and 6.35 s.
    const Step steps[] = {{"a target, the fake held back", 0.05, 1, 0},
                          {"an empty step, the break, the next wave's target", 3.2, 2, 0},
                          {"the third target lets the fake spawn in the same step", 3.1, 3, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        engine.RunSeconds(s.seconds, kFrame);
        EXPECT_EQ(spawn->targetCount(), s.targets);
        EXPECT_EQ(spawn->fakeCount(), s.fakes);
    }
}

TEST_F(DailyHunt2SpawnerTest, KindsWithoutARouteAreLoggedAndSpawnNothing) {
    engine::LogCapture log;
    // One route for two kinds: the target's record takes it, which leaves none for kind 5, and the
    // target still spawns.
    data.freelanceRoute = std::vector<int>{2};
    Start();
    EXPECT_EQ(spawner.freelanceSpawnersData.size(), 1u);
    EXPECT_TRUE(log.Contains("no freelance route on the map for kind 5"));
    engine.RunSeconds(0.1, kFrame);
    EXPECT_EQ(spawn->targetCount(), 1);
}

}  // namespace
}  // namespace missiontest
