// The enemy controller's record, timelines and per-frame update.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/sequences/qte_manager.h"
#include "tests/data/prefs_test_support.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using State = NavPointEnemyController::EnemyState;
using Timelines = TimeManager::Timelines;

// Exercises the enemy controller on three fronts: building its stats from a data row plus mission
// and spawn bonuses, deriving its time scale from the timelines its state joins, and turning,
// moving and measuring distance frame by frame. The tests share static tables and a single time
// manager, so fixtures reset the statics and the looped time test restores the timelines after
// each case. Each test builds an enemy, sets timelines, flags or targets, then changes state or
// runs frames before reading the controller. Expected numbers are worked out from the inputs,
// often as bounds where smoothing makes the exact value awkward.
constexpr int kPreyID = 7;

// Derives from the saved-state fixture rather than EnemyTest, because the stats depend on the
// equipped gun kept in player data. It therefore borrows EnemyTest's static factories and does its
// own set-up of the statics.
class EnemyStatsTest : public prefs_testing::SavedStateTest {
protected:
    EnemyStatsTest() {
        coretest::ResetCoreStatics();
        ResetGameStatics();
        content::RegisterCoreTemplates();
        PlayerInMenu();
        LoadFresh();
        // Both rows hold identical values, so a difference in the resulting HP can only come from
        // which mission bonuses the id receives.
        for (int id : {1, kPreyID}) {
            Enemy row;
            row.id = id;
            row.hp = 100;
            row.reactionDelay = 0.5f;
            row.qtePart1SuccsessAngleMod = 3;
            GameDataHolder::enemies.Add(id, row);
        }
        // The four HP bonuses differ, so the total shows which were added: on a base of 100, 120
        // is the plain bonus, 170 adds the gun extra, and 112 is the fake-zombie pair.
        auto& mission = EnemyTest::Make<MissionInitializer>("mission");
        mission.thisMission.bonusHP = 20;
        mission.thisMission.bonusHPgunDMG = 50;
        mission.thisMission.bonusFakeZombieHP = 5;
        mission.thisMission.bonusFakeZombieHPgunDMG = 7;
        mission.thisMission.recommendedDamage = 40;
        mission.thisMission.targetEnemy.enemyID = kPreyID;
    }
    // Statics outlive the fixture, so they are cleared here too, game before core, the reverse of
    // the constructor's order.
    ~EnemyStatsTest() override {
        ResetGameStatics();
        coretest::ResetCoreStatics();
    }

    // The gun table is emptied first because each call reuses id 16, and the row of an earlier
    // case must not linger with its old damage. The gun is equipped by its row id, not by gunID.
    static void EquipGunOfDamage(int damage) {
        Gun gun;
        gun.id = 16;
        gun.gunID = 1;
        gun.damage = damage;
        GameDataHolder::guns.Clear();
        GameDataHolder::guns.Add(gun.id, gun);
        PlayerData::SetEquippedGunID(gun.id);
    }
};

TEST_F(EnemyStatsTest, StatsFollowTheRowAndTheMissionBonuses) {
    struct Case {
        const char* name;
        int id;
        bool bonuses;
        int gunDamage;
        float bonusNormalSpeed;
        float expectedHP;
        float expectedNormalMod;
    };
    // The first case carries a speed bonus of 2 with bonuses switched off and still expects a
    // modifier of 1, so the flag gates speed as well as HP. Damage 40 against a recommended 40
    // earns no extra while 39 does, so the comparison is strict.
    const std::vector<Case> cases = {
        {"no bonuses", kPreyID, false, 10, 2, 100, 1},
        {"gun at the recommended damage: no extra", kPreyID, true, 40, 0, 120, 1},
        {"one point below: the extra", kPreyID, true, 39, 0, 170, 1},
        {"zombie takes the fake-zombie bonuses", 1, true, 39, 0, 112, 1},
        {"a speed bonus replaces the modificator", kPreyID, true, 40, 1.5f, 120, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquipGunOfDamage(c.gunDamage);
        TestEnemy enemy = EnemyTest::MakeEnemy();
        BasicMission::EnemySpawnData spawn;
        spawn.bonusReactionDelay = 0.25f;
        spawn.bonusNormalSpeed = c.bonusNormalSpeed;
        // Read after the enemy is made, so the rise of 2 checked below belongs to UpdateEnemyStats
        // alone.
        const int counter = SpawnController::freelanceSpawnCounter;
        enemy.controller->UpdateEnemyStats(c.id, c.bonuses, false, spawn);
        const auto& stats = enemy.controller->stats;
        EXPECT_EQ(stats.hp, c.expectedHP);
        EXPECT_EQ(stats.maxHP, c.expectedHP);
        EXPECT_EQ(stats.normalSpeed, 22);
        EXPECT_EQ(stats.actionSpeed, 100);
        // The row's 0.5 plus the spawn's 0.25. This holds in the case without bonuses too, so the
        // reaction delay is not gated by that flag.
        EXPECT_EQ(stats.alertCooldown, 0.75f);
        EXPECT_EQ(stats.qtePart1SuccsessAngleMod, 3);
        EXPECT_EQ(enemy.controller->normalSpeedMod, c.expectedNormalMod);
        EXPECT_EQ(enemy.controller->alertSpeedMod, 1) << "a bonus of 0 is ignored";
        EXPECT_EQ(SpawnController::freelanceSpawnCounter, counter + 2);
        EXPECT_EQ(enemy.controller->IsTargetEnemy(), c.id == kPreyID);
    }
}

TEST_F(EnemyStatsTest, AnEnemyIdWithoutARowFails) {
    TestEnemy enemy = EnemyTest::MakeEnemy();
    EXPECT_THROW(enemy.controller->UpdateEnemyStats(99, false, false, {}), std::out_of_range);
}

class EnemyTimeTest : public EnemyTest {};

TEST_F(EnemyTimeTest, TimeScaleFollowsTheTimelinesOfTheState) {
    struct Case {
        const char* name;
        float global, enemyScale;
        bool showcase, bossPresentation;
        State state;
        float expected;
    };
    // The fourth case sets both the showcase and the boss flags and expects 0.3, not 1, so the
    // boss flag takes precedence over the showcase one.
    const std::vector<Case> cases = {
        {"normal: the smaller of global and enemy", 1, 0.4f, false, false, State::Normal, 0.4f},
        {"global stopped freezes", 0, 1, false, false, State::Normal, 0},
        {"on show runs at 1 whatever the timelines", 0, 0, true, false, State::Normal, 1},
        {"a boss presentation follows its timelines", 1, 0.3f, true, true, State::Normal, 0.3f},
        {"death without a QTE stands frozen", 1, 1, false, false, State::Death, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy enemy = MakeEnemy();
        TimeManager& time = *TimeManager::Instance();
        time.SetTimeScale(Timelines::Global, c.global);
        time.SetTimeScale(Timelines::Enemy, c.enemyScale);
        enemy.controller->isShowcase = c.showcase;
        enemy.controller->isBossPresentation = c.bossPresentation;
        enemy.controller->ChangeEnemyState(c.state);
        EXPECT_FLOAT_EQ(enemy.controller->GetTimeScale(), c.expected);
        EXPECT_EQ(enemy.controller->GetTimeScale(Timelines::QTEPart2), 1) << "no scale of its own";
        // The time manager is shared by all the cases, so a scale left at 0 would otherwise carry
        // over into the next enemy.
        time.ResetTimelines();
    }
}

TEST_F(EnemyTimeTest, QTEScalesAreLerpedFromTheQTESlow) {
    auto& qte = Make<QTEManager>("qte");
    qte.qteConfig.breakPartSlow = 0.5f;
    TestEnemy enemy = MakeEnemy();
    TimeManager& time = *TimeManager::Instance();
    // Set before the enemy joins the timeline, so the value below proves that joining picks up the
    // current scale: 0.1 + 0.9 * 0.5 = 0.55.
    time.SetTimeScale(Timelines::QTEPart1, 0.5f);
    enemy.controller->ChangeEnemyState(State::QTEPart1);
    EXPECT_FLOAT_EQ(enemy.controller->timeScaleQTE, 0.1f + 0.9f * 0.5f) << "applied at once on joining";
    enemy.controller->ChangeEnemyState(State::QTEPart2);
    // Here the order is reversed: the enemy is already on the timeline, so the change itself must
    // reach it. At scale 0 the lerp yields its starting value, 0.05.
    time.SetTimeScale(Timelines::QTEPart2, 0);
    EXPECT_FLOAT_EQ(enemy.controller->timeScaleQTE, 0.05f);
    // Death entered from a QTE keeps the 0.05 of part two and moves to the QTEDeath timeline,
    // unlike death from the normal state, which gives a scale of 0.
    enemy.controller->ChangeEnemyState(State::Death);
    EXPECT_FLOAT_EQ(enemy.controller->timeScaleDeathQTE, 0.05f);
    EXPECT_FALSE(enemy.controller->IsOnTimeline(Timelines::QTEPart1));
    EXPECT_FALSE(enemy.controller->IsOnTimeline(Timelines::QTEPart2));
    EXPECT_TRUE(enemy.controller->IsOnTimeline(Timelines::QTEDeath));
}

// A QTE-killed or pooled enemy used to stay in the QTE timeline's list and the
// next scale change reached a dead controller.
TEST_F(EnemyTimeTest, AnEnemyLeavesEveryTimelineItJoined) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*leave)(TestEnemy&);
        bool stillOnGlobal;
    };
    const std::vector<Case> cases = {
        {"reset for the pool", [](TestEnemy& e) { e.controller->Reset(); }, true},
        {"deactivated", [](TestEnemy& e) { e.controller->gameObject().SetActive(false); }, false},
        {"destroyed", [](TestEnemy& e) { engine::DestroyImmediate(e.controller->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager& time = *TimeManager::Instance();
        // Counted before the enemy exists, and again for each case, since the reset enemy of the
        // first case stays on Global and others may already be there.
        const size_t globalBefore = time.FollowerCount(Timelines::Global);
        TestEnemy enemy = MakeEnemy();
        EXPECT_TRUE(enemy.controller->IsOnTimeline(Timelines::Global));
        enemy.controller->ChangeEnemyState(State::QTEPart1);
        // Also shows that the previous case left the list empty; without exactly one follower
        // here, the zero below would prove nothing.
        ASSERT_EQ(time.FollowerCount(Timelines::QTEPart1), 1u);
        c.leave(enemy);
        EXPECT_EQ(time.FollowerCount(Timelines::QTEPart1), 0u);
        // The controller may only be touched in this branch, since in the last case it has been
        // destroyed. The other branch relies on the follower count instead.
        if (c.stillOnGlobal) {
            EXPECT_TRUE(enemy.controller->IsOnTimeline(Timelines::Global));
        } else {
            // Its roar wait went with its routines.
            EXPECT_EQ(time.FollowerCount(Timelines::Global), globalBefore);
        }
        time.SetTimeScale(Timelines::QTEPart1, 0.3f);  // reaches nobody
        time.SetTimeScale(Timelines::Global, 1);
    }
}

class EnemyFrameTest : public EnemyTest {};

TEST_F(EnemyFrameTest, RotationTurnsAtTheRotationSpeedAndPositionIsSmoothed) {
    TestEnemy enemy = MakeEnemy();
    auto& c = *enemy.controller;
    c.desiredRotation = engine::Quaternion::Euler(0, 90, 0);
    c.move = true;
    c.desiredPosition = {10, 0, 0};
    engine.RunFrame(1.0f / 60.0f);
    const float turned = engine::Quaternion::Angle(engine::Quaternion::identity(), c.transform().rotation());
    EXPECT_GT(turned, 0);
    // The bound is 0.805 degrees. An unsmoothed 1/60 s frame would turn 50 / 60, about 0.833, and
    // fail, so this tells the smoothed frame time from the raw one.
    EXPECT_LE(turned, 50 * 0.0161f) << "at most the smoothed frame time x rotSpeed";
    const float x = c.transform().position().x;
    EXPECT_GT(x, 0);
    // Strictly between start and target after one frame: the body has started moving but has not
    // snapped to its destination.
    EXPECT_LT(x, 10);
    engine.RunFrames(120, 1.0f / 60.0f);
    EXPECT_NEAR(c.transform().position().x, 10, 1e-3f) << "critically damped, no overshoot";
}

TEST_F(EnemyFrameTest, AFrozenEnemyNeitherTurnsNorMoves) {
    TestEnemy enemy = MakeEnemy();
    auto& c = *enemy.controller;
    // Global is left alone; the smaller of the two scales applies, so a stopped Enemy timeline is
    // enough to freeze the enemy.
    TimeManager::Instance()->SetTimeScale(Timelines::Enemy, 0);
    c.desiredRotation = engine::Quaternion::Euler(0, 90, 0);
    c.move = true;
    c.desiredPosition = {10, 0, 0};
    engine.RunFrames(10, 1.0f / 60.0f);
    // Exact comparison is right here, because a scale of 0 must leave the transform untouched, not
    // merely close to it.
    EXPECT_EQ(c.transform().position(), Vector3::zero());
    EXPECT_EQ(c.transform().rotation(), engine::Quaternion::identity());
}

TEST_F(EnemyFrameTest, GroundIsFollowedAtTenUnitsASecond) {
    MakeTerrain(-3);
    TestEnemy enemy = MakeEnemy({0, 0, 0});
    auto& c = *enemy.controller;
    c.move = true;
    // The legs keep the desired height at the body's own, as here.
    auto frame = [&] {
        // Renewed every frame so that the position smoothing has no height difference to close,
        // and the drop measured is due to following the ground.
        c.desiredPosition = c.transform().position();
        engine.RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 6; ++i) frame();
    const float y = c.transform().position().y;
    EXPECT_LT(y, -0.4f);
    // Six frames allow at most 0.966 units, whereas raw 1/60 s frames would allow a full 1.0.
    EXPECT_GT(y, -6 * 10 * 0.0161f) << "at most the smoothed frame time x 10 a frame";
    // At about 0.16 units a frame the 3 units need roughly 19 frames, so 60 more leave ample time
    // to land and show that the body stops at the ground.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(c.transform().position().y, -3, 1e-3f);
}

TEST_F(EnemyFrameTest, DistanceToThePlayerIsComputedOncePerFrame) {
    auto& player = Make<PlayerMoveController>("player", {0, 0, 10});
    player.Init();  // the mission set-up publishes the player
    TestEnemy enemy = MakeEnemy();
    EXPECT_FLOAT_EQ(enemy.controller->GetDistanceToPlayer(), 10);
    player.transform().SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(enemy.controller->GetDistanceToPlayer(), 10) << "cached within the frame";
    // Only a new frame makes the cached value stale; moving the player does not.
    engine.RunFrame();
    EXPECT_FLOAT_EQ(enemy.controller->GetDistanceToPlayer(), 20);
    // A pooled enemy must not bring its old distance back.
    enemy.controller->gameObject().SetActive(false);
    // No frame runs between the last reading and the next, so the per-frame cache would still
    // answer 20. Getting 30 proves that going inactive and active again drops it.
    player.transform().SetPosition({0, 0, 30});
    enemy.controller->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(enemy.controller->GetDistanceToPlayer(), 30);
}

}  // namespace
}  // namespace enemytest
