// What interrupts or ends a ground enemy's walk: the stun grenade's stun,
// the side it falls on, and a predator's run at the player into its QTE.

#include <gtest/gtest.h>

#include "game/core/time_manager.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/sequences/qte_manager.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using Side = Point::DeathSide;

// Drives a ground enemy on flat terrain at height 0 through three situations and reads its public
// state back. The fixture supplies an empty route, to which a test adds its points before it
// spawns an enemy, because spawning prepares the route as it then stands. Two tests let 60 Hz
// frames carry the enemy, with root motion turning animator speed into distance, and wait on a
// condition. The third runs no frames: it writes the enemy's points and turn state by hand and
// asks for the death side.
class GroundAttackTest : public EnemyTest {
protected:
    GroundAttackTest() {
        MakeTerrain(0);
        Make<MissionProgressController>("progress");
        route = &Make<NavPointRoute>("route");
        route->forceStartIndex = true;
    }

    NavPoint& AddPoint(Vector3 position) { return AddRoutePoint(*route, position); }

    GroundNavPointEnemyController& Spawn(TypesOfEnemies type, Vector3 at = Vector3::zero()) {
        return MakeRouteWalker(*route, type, at);
    }

    NavPointRoute* route = nullptr;
};

TEST_F(GroundAttackTest, AHunterRunsAtThePlayerAndLaunchesItsQTEOnceInside12Units) {
    Make<PlayerMoveController>("player", {0, 0, 40}).Init();
    auto& qte = Make<QTEManager>("qte");
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    auto& hunter = Spawn(TypesOfEnemies::Hunter);
    hunter.enemyAnimator->SetSpeed(100);  // 10 units a second
    // The curve ends at z = 10, 30 units short of the player, so the launch below can only come
    // after the hunter has run on past its end.
    BezierCurve3D curve({0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {0, 0, 10});
    hunter.StartRoutine(hunter.MoveToPlayer(curve));
    EXPECT_EQ(hunter.moveType, NavPointEnemyController::MoveType::ToPlayer);
    // A negative value means no launch yet. The condition below fills it on the first check that
    // sees a request, before another frame can move the hunter.
    float distanceAtLaunch = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (qte.preStartRequests > 0 && distanceAtLaunch < 0) {
                distanceAtLaunch = (hunter.transform().position() - Vector3{0, 0, 40}).magnitude();
            }
            return qte.preStartRequests > 0;
        },
        10));
    EXPECT_EQ(qte.requestedAttacker.Get(), &hunter);
    EXPECT_LT(distanceAtLaunch, 12.5f) << "launched once inside the QTE distance";
    // At 10 units a second a frame covers about 0.17 units, so a launch on entering the 12 units
    // reads just under 12. Anything near 10 would mean some frames were missed.
    EXPECT_GT(distanceAtLaunch, 10);
    EXPECT_FALSE(GameController::inGameControlActive);
    // The condition never holds, so this runs all 180 frames and its false result is ignored.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(qte.preStartRequests, 1) << "once per approach";

    // 0.9 of 12 is 10.8. The position is read before any frame runs, so the call itself must set
    // it, and it already lies inside the launch distance.
    hunter.ResetMoveToPlayer(hunter.qteDistance * 0.9f, 0.02f);
    EXPECT_NEAR((hunter.desiredPosition - Vector3{0, 0, 40}).magnitude(), 10.8f, 1e-3f)
        << "the retry starts at 0.9 of the QTE distance";
    ASSERT_TRUE(RunUntil([&] { return qte.preStartRequests == 2; }, 2)) << "and attacks again";
}

TEST_F(GroundAttackTest, AStunStopsAWalkingPreyOnItsRouteUntilTheGlobalTimeHasRunIt) {
    Make<PlayerMoveController>("player", {500, 0, 0}).Init();
    AddPoint({0, 0, 0});
    AddPoint({0, 0, 200});
    AddPoint({30, 0, 230});
    auto& prey = Spawn(TypesOfEnemies::Prey);
    prey.StartLogic();
    GameController::onGameStart.Fire();
    // The prey has to be under way first, or the speed of 0 checked after the stun would prove
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return prey.IsMoving() && prey.enemyAnimator->Speed() > 10; }, 10));
    prey.Stun(3, {route->points[0].Get(), route->points[1].Get()});
    EXPECT_TRUE(prey.isAlerted()) << "on the route it was handed";
    EXPECT_EQ(prey.enemyAnimator->Speed(), 0) << "it stands at once";

    // The 5 seconds run here are longer than the 3 second stun, so the stun would end if it
    // counted engine time instead of the global timeline.
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Global, 0);
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(prey.isStuned) << "no count-down while the global timeline stands";
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Global, 1);

    // The timeline stood still from the moment of the stun, so the full 3 seconds are still to
    // run. The tolerance of 0.1 is six frames.
    const double resumed = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !prey.isStuned; }, 5));
    EXPECT_NEAR(engine::Time::time() - resumed, 3.0, 0.1);
    // 50 lies between the walking speed of 22 and the running speed of 100, so passing it shows a
    // run.
    ASSERT_TRUE(RunUntil([&] { return prey.enemyAnimator->Speed() > 50; }, 10)) << "it runs on";
}

TEST_F(GroundAttackTest, TheDeathSideComesFromTheLinkTheEnemyIsOn) {
    NavPoint& a = AddPoint({0, 0, 0});
    NavPoint& b = AddPoint({0, 0, 30});
    AddPoint({30, 0, 30});
    auto& enemy = Spawn(TypesOfEnemies::Prey);
    // Sides are stored per outgoing link: entry 0 of the first point belongs to the leg to the
    // second, entry 0 of the second to the leg to the third.
    a.deathSides = {Side::Left};
    b.deathSides = {Side::Right};
    enemy.SetCurrentPoint(&a);
    enemy.SetNextPoint1(&b);
    enemy.SetNextPoint2(route->points[2].Get());
    enemy.SetTurnData();
    ASSERT_TRUE(enemy.CurrentTurnData());
    const float half = enemy.CurrentTurnData()->DistFirstHalf();
    struct Case {
        const char* name;
        bool turning;
        float turnDistance;
        Side side;
    };
    // The side changes at the middle of the turn: 0.1 before it the link being left still counts,
    // 0.1 after it the link being entered does.
    for (const Case& c : {Case{"on the leg", false, 0, Side::Left},
                          Case{"first half of the turn", true, half - 0.1f, Side::Left},
                          Case{"second half of the turn", true, half + 0.1f, Side::Right}}) {
        SCOPED_TRACE(c.name);
        enemy.isTurning = c.turning;
        enemy.turnDistance = c.turnDistance;
        EXPECT_EQ(enemy.GetDeathSide(), c.side);
    }
    enemy.SetNextPoint1(nullptr);
    // The last case left the enemy turning. Clearing that makes the missing next point the only
    // thing that differs from the plain leg.
    enemy.isTurning = false;
    EXPECT_EQ(enemy.GetDeathSide(), Side::Both) << "an incomplete link";
}

}  // namespace
}  // namespace enemytest
