// Walking a route under scripted root motion: the animation's delta is the
// "Speed" times the walk factor, as a real clip gives it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/time.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/look/player_move_controller.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using AlertState = GroundNavPointEnemyController::AlertState;

// A hunter that keeps the curve it was handed at its attack point.
class ApproachRecorder final : public GroundNavPointEnemyController {
public:
    // Keeps a copy of the curve and ends without moving, so the test reads what the hunter was
    // handed and no approach is played.
    engine::Routine MoveToPlayer(BezierCurve3D bezier) override {
        approach = bezier;
        co_return;
    }
    // Empty until MoveToPlayer has run, which is how a test tells that the hunter never turned to
    // the player.
    std::optional<BezierCurve3D> approach;
};

// Yields null when the controller isn't a T. A caller that dereferences the result must have made
// the enemy with that controller.
template <class T>
T* enemy_cast(const TestEnemy& enemy) {
    return dynamic_cast<T*>(enemy.controller);
}

class RouteWalkTest : public EnemyTest {
protected:
    // The common stage: terrain, a player 500 away along x while the routes stay within 30 of it,
    // and an empty route. Equal minimum and maximum multipliers leave no spread in the turning
    // speed, so runs are comparable.
    RouteWalkTest() {
        MakeTerrain(0);
        Make<PlayerMoveController>("player", {500, 0, 0}).Init();
        progress = &Make<MissionProgressController>("progress");
        route = &Make<NavPointRoute>("route");
        route->forceStartIndex = true;
        route->minSpeedMultiplier = route->maxSpeedMultiplier = 0.5f;  // turns at half speed
    }

    // Points join the route in the order of the calls, so a test lays out the whole walk before it
    // calls Spawn.
    NavPoint& AddPoint(Vector3 position, bool stoppable = false) {
        NavPoint& point = AddRoutePoint(*route, position);
        point.stoppable = stoppable;
        return point;
    }

    // Starts the walker's logic first and then fires the game start. The enemy doesn't move at
    // once: an idle delay comes first, so tests wait for a speed or a state instead of counting
    // frames.
    template <class Controller = GroundNavPointEnemyController>
    Controller& Spawn(TypesOfEnemies type = TypesOfEnemies::Prey) {
        auto& c = MakeRouteWalker<Controller>(*route, type);
        c.StartLogic();
        GameController::onGameStart.Fire();
        return c;
    }

    // AddPoint and Spawn work on whatever route this points to, so a test can switch to a new one
    // between cases.
    NavPointRoute* route = nullptr;
    MissionProgressController* progress = nullptr;
};

TEST_F(RouteWalkTest, APreyWalksItsLegsAndTurnsAndEscapesAtTheEnd) {
    AddPoint({0, 0, 0});
    AddPoint({0, 0, 30});
    AddPoint({30, 0, 30});
    AddPoint({30, 0, 60});
    auto& c = Spawn();
    // The enemy is removed during the run, which leaves `c` dangling. The handle turns false
    // instead, so the code below goes through it.
    engine::Ref<GroundNavPointEnemyController> handle(&c);
    EXPECT_EQ(c.NextPoint1(), route->points[1].Get());
    ASSERT_TRUE(c.CurrentTurnData()) << "the turn at the second point";
    float farthestX = 0;
    float walkSpeedSeen = 0;
    const bool escaped = RunUntil(
        [&] {
            // Tested before the reads that follow, since they'd reach into a removed enemy.
            if (!handle) return true;
            farthestX = std::max(farthestX, handle->transform().position().x);
            walkSpeedSeen = std::max(walkSpeedSeen, handle->enemyAnimator->Speed());
            return false;
        },
        120);
    ASSERT_TRUE(escaped) << "the enemy is removed at the route's end";
    EXPECT_EQ(progress->fakeEscapes, 1);
    // The last two points lie at x = 30. The bound is lower because a turn cuts the corner and
    // needn't touch the point itself.
    EXPECT_GT(farthestX, 25) << "it walked on past the turns";
    EXPECT_NEAR(walkSpeedSeen, 22, 1)
        << "a calm enemy walks at its normal speed (a ramp may overshoot a frame)";
}

TEST_F(RouteWalkTest, ACalmEnemyStopsAtAStoppableIdlePointAndPullsAway) {
    AddPoint({0, 0, 0});
    AddPoint({0, 0, 30}, true);
    AddPoint({30, 0, 30});
    AddPoint({30, 0, 60});
    auto& c = Spawn();
    // Equal bounds fix the waiting time at 1, which the measurement below relies on.
    c.waitTimeMin = c.waitTimeMax = 1;
    // The speed is also 0 during the idle delay after Spawn. Waiting for the turn first makes the
    // next 0 the stop at the point.
    ASSERT_TRUE(RunUntil([&] { return c.IsTurning(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return c.enemyAnimator->Speed() == 0; }, 30)) << "slows to a stand";
    // Taken in the first frame at speed 0, so the slowing down isn't counted as waiting.
    const double stopped = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return c.enemyAnimator->Speed() > 0; }, 10));
    EXPECT_NEAR(engine::Time::time() - stopped, 1.0, 0.1) << "waits the stop time";
    EXPECT_TRUE(c.IsTurning()) << "and pulls away in the second half of the turn";
}

TEST_F(RouteWalkTest, AHunterAtItsAttackPointTurnsTowardsThePlayer) {
    struct Case {
        const char* name;
        Vector3 player;
        float reach;
    };
    // The hunter arrives along +z. With the player ahead the bend is at z = 21 and the end at 22.
    // With the player behind, the bend is at 23 and the end 3 back from it, at 20, where the curve
    // began.
    const std::vector<Case> cases = {
        {"player straight ahead", {0, 0, 100}, 1},
        {"player behind", {0, 0, -100}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerMoveController::instance->transform().SetPosition(c.player);
        auto& start = Make<NavPoint>("start", {0, 0, 0});
        auto& attack = Make<AttackPoint>("attack", {0, 0, 20});
        auto& hunter = *enemy_cast<ApproachRecorder>(MakeEnemy<ApproachRecorder>());
        hunter.stats.type = TypesOfEnemies::Hunter;
        hunter.stats.hp = 1;
        // Called directly, as if the leg from start to attack had just ended, so no walking is
        // simulated.
        hunter.OnMoveEnd(&start, &attack);
        ASSERT_TRUE(hunter.approach);
        const BezierCurve3D& curve = *hunter.approach;
        EXPECT_EQ(curve.GetPoint(0), Vector3(0, 0, 20));
        // The curve ends `reach` beyond the bend point, towards the player.
        const Vector3 bend{0, 0, 20 + c.reach};
        // Measured from the attack point, not from the bend, so the direction doesn't depend on
        // the reach.
        const Vector3 towards = (c.player - Vector3{0, 0, 20}).normalized();
        EXPECT_NEAR(Vector3::Distance(curve.GetPoint(1), bend + towards * c.reach), 0, 1e-4f);
    }
}

// b is a plain nav point without next or attack points. Even a hunter has nothing to attack from
// there, so it leaves as a prey does at its route's end.
TEST_F(RouteWalkTest, AHunterWhoseRouteEndsAtAWalkingPointEscapes) {
    auto& a = Make<NavPoint>("a", {0, 0, 0});
    auto& b = Make<NavPoint>("b", {0, 0, 10});
    TestEnemy enemy = MakeEnemy();
    enemy.controller->stats.type = TypesOfEnemies::Hunter;
    engine::Ref<GroundNavPointEnemyController> handle(enemy.controller);
    enemy.controller->OnMoveEnd(&a, &b);
    // The handle is checked after a frame has run, which gives the removal time to take effect.
    engine.RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(progress->fakeEscapes, 1);
}

// The choice goes down in steps: idle next points, then any next point, then an attack point, and
// null when nothing is linked.
TEST_F(RouteWalkTest, NextPointsPreferIdleOnesAndFallBackToAll) {
    auto& start = Make<NavPoint>("start", {0, 0, 0});
    auto& idle = Make<NavPoint>("idle", {0, 0, 10});
    auto& busy = Make<NavPoint>("busy", {10, 0, 0});
    idle.idle = true;
    start.nextPoints = {&idle, &busy};
    auto& end = Make<NavPoint>("end", {0, 0, 20});
    auto& attack = Make<AttackPoint>("attack", {5, 0, 20});
    end.attackPoints = {&attack};
    TestEnemy enemy = MakeEnemy();
    // The draw is repeated because a single one could hit the idle point by luck.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(enemy.controller->GetNextPoint(&start, nullptr), &idle);
    // The only idle next point is banned: any next point may be drawn.
    bool sawBusy = false, sawIdle = false;
    // The ban narrows the idle choice alone: in the fallback the banned point itself may come up
    // again. At even odds, 60 draws would miss one of the two with a chance of about 2 in 2^60.
    for (int i = 0; i < 60; ++i) {
        Point* next = enemy.controller->GetNextPoint(&start, &idle);
        sawBusy = sawBusy || next == &busy;
        sawIdle = sawIdle || next == &idle;
    }
    EXPECT_TRUE(sawBusy && sawIdle);
    EXPECT_EQ(enemy.controller->GetNextPoint(&end, nullptr), &attack) << "no next points: an attack point";
    EXPECT_EQ(enemy.controller->GetNextPoint(&attack, nullptr), nullptr);
}

TEST_F(RouteWalkTest, CurveFollowingResumesItsPlaceAndEndsAtTheEnd) {
    TestEnemy enemy = MakeEnemy();
    const BezierCurve3D curve({0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0});
    // Starts as true so that the first call has to write false.
    bool end = true;
    // The controller keeps its index into the distance table between calls, so the three calls
    // form one walk along the curve and their order matters.
    EXPECT_NEAR(enemy.controller->MoveOnCurve(curve, 0, end).x, 0, 1e-4f);
    EXPECT_FALSE(end);
    EXPECT_NEAR(enemy.controller->MoveOnCurve(curve, 5, end).x, 5, 0.02f);
    // The curve is 10 long over 1000 even steps, so distance 5 lies at entry 500. Rounding may put
    // the entry below it at 499 or 500, and both pass.
    EXPECT_NEAR(enemy.controller->currentCurveDistanceIndex, 499.5, 1) << "the entry below 5";
    // 11 is past the length of 10: the position stays at the curve's end, and the index goes back
    // to 0.
    EXPECT_NEAR(enemy.controller->MoveOnCurve(curve, 11, end).x, 10, 1e-4f);
    EXPECT_TRUE(end);
    EXPECT_EQ(enemy.controller->currentCurveDistanceIndex, 0) << "ready for the next curve";
}

class SpeedTest : public EnemyTest {};

// Up to and including 22 the factor is 0.1, so 22 gives 2.2. Just above it the factor is 0.12, and
// 22.01 gives about 2.64.
TEST_F(SpeedTest, WorldSpeedUsesTheWalkFactorUpToTheCalmSpeed) {
    TestEnemy enemy = MakeEnemy();
    enemy.controller->stats.hp = 1;
    struct Case {
        float animationSpeed, expected;
    };
    for (const Case& c : std::vector<Case>{{22, 2.2f}, {22.01f, 22.01f * 0.12f}, {0, 0}}) {
        SCOPED_TRACE(c.animationSpeed);
        EXPECT_NEAR(enemy.controller->GetWorldSpeed(c.animationSpeed), c.expected, 1e-4f);
    }
    // From 22 to 0 the mean world speed is 2.2 / 2 = 1.1, so a length of 2.2 takes 2 seconds and
    // the rate is -22 / 2 = -11.
    EXPECT_NEAR(enemy.controller->GetTurnAcceleration(2.2f, 22, 0), -22 / (4.4f / 2.2f), 1e-4f)
        << "the speed change over the time the length takes at the mean speed";
}

TEST_F(SpeedTest, RampsMoveOnlyTowardsTheirTargets) {
    TestEnemy enemy = MakeEnemy();
    auto& c = *enemy.controller;
    // A ramp takes a rate per second and a target. A zero rate would never arrive, and a negative
    // one can't reach a higher target, so neither starts a routine.
    c.StartAccelerate(0, 50);
    EXPECT_FALSE(c.accelerateRoutine) << "no rate";
    c.StartAccelerate(-10, 50);
    EXPECT_FALSE(c.accelerateRoutine) << "away from the target";
    c.StartAccelerate(60, 30);
    ASSERT_TRUE(c.accelerateRoutine);
    // Keeps the handle of the running ramp to show that the refused call below neither stops nor
    // replaces it.
    const engine::Routine running = c.accelerateRoutine;
    c.StartAccelerate(-10, 50);
    EXPECT_TRUE(c.accelerateRoutine == running) << "an ignored ramp leaves the running one";
    // 30 at 60 per second takes 30 frames from a stand, so 40 frames are enough for the ramp to
    // end and clear its routine.
    engine.RunFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(enemy.animator->Speed(), 30) << "set exactly at the end";
    EXPECT_FALSE(c.accelerateRoutine);
    c.isStuned = true;
    c.StartAccelerate(-60, 0);
    // Unstunned, 10 frames at -60 per second would have brought the speed from 30 down to 20.
    engine.RunFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(enemy.animator->Speed(), 30) << "a stunned enemy's ramp waits";
}

// Follows the alert through its states: Deaccelerate until the speed is 0, LookAround for the
// cooldown, Accelerate, then MaxSpeed at 100. The first leg is 200 long to give it room before the
// turn.
TEST_F(RouteWalkTest, AnAlertOnALegStandsLooksAroundAndRuns) {
    AddPoint({0, 0, 0});
    AddPoint({0, 0, 200});
    AddPoint({30, 0, 200});
    auto& c = Spawn();
    c.stats.alertCooldown = 0.5f;
    c.endAlertTransitionTime = 0.2f;
    ASSERT_TRUE(RunUntil([&] { return c.enemyAnimator->Speed() == 22; }, 10));
    // The state is set by hand and the ramp to 0 started with it; from LookAround on the enemy
    // changes state by itself.
    c.alertData.alertState = AlertState::Deaccelerate;
    c.StartAccelerate(-0.5f * c.acceleration, 0);
    ASSERT_TRUE(RunUntil([&] { return c.CurrentAlertState() == AlertState::LookAround; }, 10));
    EXPECT_EQ(c.enemyAnimator->Speed(), 0);
    const double looking = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return c.CurrentAlertState() == AlertState::Accelerate; }, 10));
    EXPECT_NEAR(engine::Time::time() - looking, 0.5, 0.05) << "the alert cooldown";
    ASSERT_TRUE(RunUntil([&] { return c.CurrentAlertState() == AlertState::MaxSpeed; }, 10));
    EXPECT_EQ(c.enemyAnimator->Speed(), 100);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// The start after the idle delay and the start after an alert's reaction
// are pending calls: an enemy killed or reset before they run stays put.
TEST_F(RouteWalkTest, AnEnemyKilledOrResetBeforeItsDelayedStartStaysPut) {
    struct Case {
        const char* name;
        bool alertedWhileWalking;  // else still in its idle delay
        bool killed;               // else reset for the pool
    };
    const Case cases[] = {
        {"killed in its idle delay", false, true},
        {"reset in its idle delay", false, false},
        {"killed during its alert reaction", true, true},
        {"reset during its alert reaction", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh route per case, since AddPoint would otherwise append to the points of the case
        // before.
        route = &Make<NavPointRoute>("route");
        route->forceStartIndex = true;
        AddPoint({0, 0, 0});
        AddPoint({0, 0, 200});
        AddPoint({30, 0, 200});
        auto& enemy = Spawn();  // its idle delay is 0.2 to 1.5 s
        if (c.alertedWhileWalking) {
            // Once the enemy moves, its first delayed start has run, so the call still pending
            // after Alert is the alert's own.
            ASSERT_TRUE(RunUntil([&] { return enemy.enemyAnimator->Speed() > 0; }, 5));
            enemy.Alert({route->points[0].Get(), route->points[1].Get()}, 0.5f, 0);
        }
        // The speed at the moment of death or reset: 0 in the idle delay, above 0 when walking. No
        // frame runs between Alert and the kill or reset, so the reaction can't have finished.
        const float speed = enemy.enemyAnimator->Speed();
        if (c.killed) {
            enemy.Death(HitBoxType::BodyShot);
        } else {
            enemy.Reset();
        }
        // 120 frames are 2 seconds, longer than the longest idle delay of 1.5, so a pending start
        // that still lived would have shown by now.
        engine.RunFrames(120, 1.0f / 60.0f);
        EXPECT_FALSE(enemy.isAlerted()) << "no alert route was started";
        // Slowing down is allowed; a rise would mean that a start went through.
        EXPECT_LE(enemy.enemyAnimator->Speed(), speed) << "no speed ramp was started";
        if (!c.alertedWhileWalking) {
            EXPECT_EQ(enemy.enemyAnimator->Speed(), 0) << "it never got up";
        }
        // Spawn fires the game start again in the next case, and this enemy shouldn't be there for
        // it.
        engine::Destroy(enemy.gameObject());
    }
}

TEST_F(RouteWalkTest, AResetEnemyIsNoLongerStunned) {
    AddPoint({0, 0, 0});
    AddPoint({0, 0, 30});
    auto& enemy = Spawn();
    enemy.StunFreelancePray(5);
    ASSERT_TRUE(enemy.isStuned);
    // No frame runs after the stun, so it can't have worn off: Reset itself must clear it.
    enemy.Reset();
    EXPECT_FALSE(enemy.isStuned) << "a pooled enemy's next life starts unstunned";
}

}  // namespace
}  // namespace enemytest
