// Damage, death, destruction into the pool, the stun's slow motion and the
// roar cycle.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/enemy_sounds.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/hp_bar.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using Timelines = TimeManager::Timelines;

// Exercises an enemy controller from its first hit to its return to the pool, by calling it
// directly and then reading counters, lists and bar state. The fixture makes the progress, spawn
// and mission objects once per test, and each enemy is entered in the spawn lists so that its
// removal can be seen. Delayed effects are checked by running simulated time to just before and
// just after the moment they are due. Some state lives in statics or in the fixture, so tests that
// loop over cases clear it at the end of each pass.
class CountingSounds final : public EnemySounds {
public:
    void PlayRandomRoarSound() override { ++roars; }
    int roars = 0;
};

class EnemyDamageTest : public EnemyTest {
protected:
    EnemyDamageTest() {
        progress = &Make<MissionProgressController>("progress");
        spawn = &Make<SpawnController>("spawn");
        Make<MissionInitializer>("mission");
    }

    // Full health equals `hp`, so the shots in a test can be summed against that one number. The
    // enemy goes into both spawn lists because they empty at different moments: the fake list is
    // checked right after death, the map list after pooling.
    TestEnemy Alive(float hp) {
        TestEnemy enemy = MakeEnemy();
        enemy.controller->stats.hp = enemy.controller->stats.maxHP = hp;
        enemy.controller->hpBar = &Make<HPBar>("bar");
        spawn->enemiesOnMap.emplace_back(enemy.controller);
        spawn->fakeEnemies.emplace_back(enemy.controller);
        return enemy;
    }

    MissionProgressController* progress = nullptr;
    SpawnController* spawn = nullptr;
};

TEST_F(EnemyDamageTest, DamageKillsExactlyAtZeroAndDeathRunsOnce) {
    struct Case {
        const char* name;
        std::vector<float> shots;
        bool dead;
        int deaths;
    };
    // With 100 health, 99 leaves 1 and the enemy lives, while 60 + 40 reaches exactly 0 and kills.
    // In the third case 150 kills at once, and the two shots of 20 that follow must not raise the
    // count of deaths above 1.
    const std::vector<Case> cases = {
        {"one short", {99}, false, 0},
        {"exactly the health", {100}, true, 1},
        {"over the health, then more shots", {150, 20, 20}, true, 1},
        {"two shots adding up", {60, 40}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy enemy = Alive(100);
        int deaths = 0;
        enemy.controller->onDeath.Add("count", [&deaths] { ++deaths; });
        for (float shot : c.shots) enemy.controller->ApplyDamage(shot, HitBoxType::BodyShot);
        EXPECT_EQ(enemy.controller->IsDead(), c.dead);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(progress->kills, c.deaths) << "progress reported once per death";
        EXPECT_EQ(enemy.controller->hpBar->IsShown(), !c.dead)
            << "a hit shows the bar, a kill hides it at once";
        EXPECT_EQ(spawn->fakeEnemies.empty(), c.dead) << "out of the fake list once dead";
        // The progress object and the spawn list are shared by all the cases. Without this reset
        // the third case would read 2 kills, and the survivor of the first case would keep the
        // fake list from being empty.
        progress->kills = 0;
        spawn->fakeEnemies.clear();
    }
}

TEST_F(EnemyDamageTest, DestroyDinoReturnsToThePoolOrHandsOverToThePostGame) {
    struct Case {
        const char* name;
        bool controlActive;
        bool waitingForEnd;
        float pooledAfter;  // seconds; 0: not pooled
        bool postGame;
    };
    const std::vector<Case> cases = {
        {"in control: 1 s", true, false, 1, false},
        {"control off: 3 s", false, false, 3, false},
        {"the mission waits for its end", true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatusHolder::gameStatus = GameStatus::Ingame;
        auto& bundles = Make<MissionEnemyBundles>("bundles");
        auto& pool = Make<EnemyPool>("pool");
        pool.autoLoad = false;
        Enemy row;
        // The offset of the case in the vector gives the rows the ids 30, 31 and 32. They all name
        // template 300, the key under which this pass registers its pool.
        row.id = 30 + static_cast<int>(&c - cases.data());
        row.templateID = 300;
        GameDataHolder::enemies.Add(row.id, row);
        bundles.pools[300] = &pool;
        GameController::inGameControlActive = c.controlActive;
        progress->waitingForLevelEnd = c.waitingForEnd;
        int postGames = 0;
        GameController::PostGame.Add("count", [&postGames] { ++postGames; });
        TestEnemy enemy = Alive(10);
        // Must be set before DestroyDino: this id ties the enemy to the row above, and the row's
        // template id to the pool.
        enemy.controller->stats.id = row.id;
        enemy.controller->DestroyDino();
        if (c.pooledAfter > 0) {
            // Brackets the delay by a tenth of a second on each side: for 1 s the pool is still
            // empty at 0.9 s and holds the enemy at 1.1 s.
            engine.RunSeconds(c.pooledAfter - 0.1f, 1.0f / 60.0f);
            EXPECT_TRUE(pool.pooledObjects.empty()) << "not yet";
            engine.RunSeconds(0.2f, 1.0f / 60.0f);
            ASSERT_EQ(pool.pooledObjects.size(), 1u);
            EXPECT_FALSE(enemy.controller->gameObject().activeSelf());
            EXPECT_TRUE(spawn->enemiesOnMap.empty());
        }
        EXPECT_EQ(postGames, c.postGame ? 1 : 0);
        GameController::ResetForTesting();
        GameDataHolder::enemies.Clear();
        spawn->enemiesOnMap.clear();
    }
}

TEST_F(EnemyDamageTest, TheStunSlowMotionWaitsWhileGlobalTimeIsStopped) {
    TestEnemy enemy = Alive(10);
    auto& c = *enemy.controller;
    // SlowMotion is called directly here, so the flag is raised by hand; the last check shows that
    // it drops when the speed comes back.
    c.isStuned = true;
    c.SlowMotion(1);
    EXPECT_EQ(c.speedModificator, 0.2f);
    engine.RunSeconds(0.5f, 1.0f / 60.0f);
    TimeManager::Instance()->SetTimeScale(Timelines::Global, 0);
    engine.RunSeconds(2, 1.0f / 60.0f);
    EXPECT_EQ(c.speedModificator, 0.2f) << "paused with Global";
    c.SlowMotion(1);  // a second stun restarts the count
    TimeManager::Instance()->SetTimeScale(Timelines::Global, 1);
    // The first call had used 0.5 s of its second before the stop. Had its count gone on, the
    // speed would be back by now; 0.9 s into the restarted count it is still 0.2, and at 1.1 s it
    // is 1.
    engine.RunSeconds(0.9f, 1.0f / 60.0f);
    EXPECT_EQ(c.speedModificator, 0.2f);
    engine.RunSeconds(0.2f, 1.0f / 60.0f);
    EXPECT_EQ(c.speedModificator, 1);
    EXPECT_FALSE(c.isStuned);
}

TEST_F(EnemyDamageTest, TheRoarCycleRunsEveryTenToTwentySeconds) {
    engine::GameObject& root = engine::GameObject::Create("roaring");
    // Kept inactive while the components are added, so the sounds are already there when the
    // controller first becomes active.
    root.SetActive(false);
    auto& sounds = root.AddComponent<CountingSounds>();
    root.AddComponent<GroundNavPointEnemyController>();
    root.SetActive(true);
    engine.RunSeconds(9.9f, 0.1f);
    EXPECT_EQ(sounds.roars, 0);
    engine.RunSeconds(10.2f, 0.1f);
    EXPECT_EQ(sounds.roars, 1);
    // The total is now 60.1 s. Gaps of 20 s give roars by 20, 40 and 60 s, so at least 3. The
    // second roar came after 20.1 s, so with gaps of 10 s at most four fit in the last 40 s, which
    // makes 5.
    engine.RunSeconds(40, 0.1f);
    EXPECT_GE(sounds.roars, 3);
    EXPECT_LE(sounds.roars, 5);
}

TEST_F(EnemyDamageTest, AQTEDeathCountsOnceAndDestroysAfterFiveSeconds) {
    TestEnemy enemy = Alive(50);
    // The handle tests false once the controller is destroyed, so it can still be asked after the
    // raw pointer in `enemy` has gone stale.
    engine::Ref<GroundNavPointEnemyController> handle(enemy.controller);
    enemy.controller->ChangeEnemyState(NavPointEnemyController::EnemyState::QTEPart1);
    enemy.controller->QTEDeath(HitBoxType::HeartShot);
    EXPECT_EQ(progress->reportedKills, 1);
    EXPECT_EQ(progress->kills, 1);
    // 48 frames of 0.1 s stop at 4.8 s, and four more reach 5.2 s, either side of the five
    // seconds.
    engine.RunFrames(48, 0.1f);
    EXPECT_TRUE(handle);
    engine.RunFrames(4, 0.1f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(TimeManager::Instance()->FollowerCount(Timelines::QTEPart1), 0u) << "left with it";
}

}  // namespace
}  // namespace enemytest
