// Terrain probes: the lean follows the slope, clamped, smoothed on screen and
// snapped per physics step off screen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "game/enemy/nav_point_enemy_comparer.h"
#include "game/player/look/player_move_controller.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// Checks the angle helpers on plain numbers, then the lean that an enemy takes from sloping
// ground, the ordering by distance to the player and the time kept on going off screen. The lean
// tests tilt a terrain, place an enemy at the origin, choose on or off screen, run frames and read
// the local angles of the Rotation object. Angles are compared through DeltaAngle, since -10 may
// equally be read back as 350.
TEST(EnemyMovementAnglesTest, ClampAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    // Results stay within 0 to 360: 350 counts as -10, so limits of -5 and 5 hold it at -5,
    // returned as 355. With limits of -30 and 30, 300 counts as -60 and ends at 330, but 200 is
    // held at the upper limit, 30, and not at the lower one.
    const std::vector<Case> cases = {
        {10, -180, 180, 10}, {350, -180, 180, 350}, {350, -5, 5, 355},
        {200, -30, 30, 30},  {45, -30, 30, 30},     {300, -30, 30, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(EnemyMovement::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
    // A plain average of 350 and 10 would be 180, facing the opposite way; the shorter arc passes
    // through 0.
    const Vector3 halfway = EnemyMovement::AngleLerp({350, 0, 10}, {10, 0, 350}, 0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(halfway.x, 0), 0, 1e-3f) << "the shorter way round";
    EXPECT_NEAR(engine::Mathf::DeltaAngle(halfway.z, 0), 0, 1e-3f);
}

class EnemyMovementTest : public EnemyTest {
protected:
    // A ramp rising `slopeDegrees` towards +z around the origin.
    static void MakeSlope(float slopeDegrees) {
        auto& terrain = MakeTerrain(0, 50);
        terrain.transform().SetEulerAngles({-slopeDegrees, 0, 0});
    }
};

TEST_F(EnemyMovementTest, OffScreenEnemiesAreSnappedToTheSlopeEachPhysicsStep) {
    MakeSlope(10);
    TestEnemy enemy = MakeEnemy({0, 0, 0});
    enemy.movement->BecameInvisible();
    engine.RunFrames(3, 0.02f);
    const Vector3 lean = enemy.movement->Rotation->transform().localEulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(lean.x, -10), 0, 0.5f) << "pitched up the slope";
    EXPECT_NEAR(engine::Mathf::DeltaAngle(lean.z, 0), 0, 0.5f);
}

TEST_F(EnemyMovementTest, OnScreenTheLeanIsSmoothedAndClampedToTheLimits) {
    MakeSlope(20);
    TestEnemy enemy = MakeEnemy({0, 0, 0});
    // The slope asks for a lean of -20, so only this limit can stop it at -5.
    enemy.movement->backLimit = 5;
    engine.RunFrame(1.0f / 30.0f);
    const float first =
        engine::Mathf::DeltaAngle(0, enemy.movement->Rotation->transform().localEulerAngles().x);
    EXPECT_LT(first, 0);
    EXPECT_GT(first, -5) << "a step of the smoothing, not the whole lean";
    engine.RunSeconds(10, 1.0f / 30.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, enemy.movement->Rotation->transform().localEulerAngles().x), -5,
                0.05f)
        << "held at the back limit";
}

TEST_F(EnemyMovementTest, EnemiesNearerThePlayerSortFirst) {
    Make<PlayerMoveController>("player", {0, 0, 0}).Init();
    TestEnemy near = MakeEnemy({0, 0, 5});
    TestEnemy far = MakeEnemy({0, 0, 50});
    // Five units along x is as far from the player at the origin as five along z, hence the tie of
    // 0.
    TestEnemy alsoNear = MakeEnemy({5, 0, 0});
    EXPECT_EQ(NavPointEnemyComparer::Compare(*near.controller, *far.controller), -1);
    EXPECT_EQ(NavPointEnemyComparer::Compare(*far.controller, *near.controller), 1);
    EXPECT_EQ(NavPointEnemyComparer::Compare(*near.controller, *alsoNear.controller), 0);
}

TEST_F(EnemyMovementTest, GoingOffScreenTwiceQuicklyKeepsTheFirstTime) {
    TestEnemy enemy = MakeEnemy();
    // Lets the clock leave zero, so that the recorded time can be told from an unset one.
    engine.RunSeconds(1, 0.1f);
    enemy.movement->BecameInvisible();
    const float first = enemy.movement->GetTimeVisible();
    EXPECT_GT(first, 0);
    EXPECT_FALSE(enemy.controller->IsVisible());
    enemy.movement->BecameVisible();
    enemy.movement->BecameInvisible();
    EXPECT_EQ(enemy.movement->GetTimeVisible(), first);
}

}  // namespace
}  // namespace enemytest
