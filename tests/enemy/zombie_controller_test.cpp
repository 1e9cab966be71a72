// Zombies: alerted from the game start on a random alert route whose
// crossing windows they book, a speed modificator that switches at the
// mission's first shot, a later alert that only replaces the route, and the
// stun that re-times their route, each an eighth of a second after the last.

#include "game/enemy/zombie_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/enemy/alert_manager.h"
#include "game/enemy/cross_point_manager.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/base_spawner.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// A walking enemy that keeps the stun it is handed instead of standing.
class StunRecorder final : public GroundNavPointEnemyController {
public:
    // Only the cooldown is kept and the base stun is not run, so a test can read the value
    // AlertManager scheduled.
    void Stun(float stunCooldown, const std::vector<Point*>& /*pointList*/) override { stun = stunCooldown; }
    // Negative until a stun arrives, so it cannot be mistaken for a scheduled time.
    float stun = -1;
};

// Adds a weapon, forked routes and walkers to the mission fixture. A walker is set on the first
// leg of its fork and joins the spawn controller's target list, through which the alert manager's
// calls reach it.
class ZombieTest : public MissionEnemyTest {
protected:
    ZombieTest() {
        weapon = &Make<Weapon>("weapon");
        Weapon::instance = weapon;
    }

    // A fork ahead of `from`: a leg to a corner 20 further on (and 10 to the
    // side), then two dead ends to the left and to the right, turns prepared.
    std::vector<NavPoint*> Fork(Vector3 from) {
        auto& route = Make<NavPointRoute>("route");
        // Points are placed relative to the fork's origin and added to the route in creation
        // order. The raw pointers returned serve for linking and for comparing routes later.
        auto add = [&](Vector3 at) {
            auto& point = Make<NavPoint>("point", from + at);
            point.navPointRoute = &route;
            route.points.emplace_back(&point);
            return &point;
        };
        NavPoint* start = add({0, 0, 0});
        NavPoint* corner = add({10, 0, 20});
        NavPoint* left = add({-10, 0, 50});
        NavPoint* right = add({30, 0, 50});
        start->nextPoints.emplace_back(corner);
        // The corner is the only point with two ways on, so the choice of alert route comes down
        // to left or right.
        corner->nextPoints.emplace_back(left);
        corner->nextPoints.emplace_back(right);
        route.PrepareRoute();
        return {start, corner, left, right};
    }

    template <class Controller = ZombieController>
    Controller& Walker(const std::vector<NavPoint*>& fork, TypesOfEnemies type = TypesOfEnemies::Prey) {
        TestEnemy made = MakeEnemy<Controller>(fork[0]->transform().position());
        // The cast is valid because MakeEnemy was asked for this very controller type.
        auto& enemy = static_cast<Controller&>(*made.controller);
        enemy.stats.id = 1;
        enemy.stats.hp = 100;
        enemy.stats.type = type;
        enemy.stats.actionSpeed = 100;
        enemy.enemySpawner = spawner;
        // A walker needs its current and next point before StartGame, as its alert route begins
        // with these two.
        enemy.SetCurrentPoint(fork[0]);
        enemy.SetNextPoint1(fork[1]);
        spawn->targetEnemies.emplace_back(&enemy);
        return enemy;
    }

    // Unwraps the stored references into plain pointers, so that routes compare by the identity of
    // their points.
    static std::vector<Point*> Route(const GroundNavPointEnemyController& enemy) {
        std::vector<Point*> points;
        for (const auto& point : enemy.alertPointList) points.push_back(point.Get());
        return points;
    }

    Weapon* weapon = nullptr;
};

TEST_F(ZombieTest, StartsAlertedOnARandomAlertRouteAndBooksItsCrossings) {
    const std::vector<NavPoint*> fork = Fork({0, 0, 0});
    // A segment across the zombie's first leg.
    auto& west = Make<NavPoint>("west", {-5, 0, 8});
    auto& east = Make<NavPoint>("east", {15, 0, 12});
    // The leg from (0, 0, 0) to (10, 0, 20) and the segment from (−5, 0, 8) to (15, 0, 12) meet at
    // (5, 0, 10), halfway along the leg.
    auto crossing = CrossPointManager::GetCrossPoint(fork[0], fork[1], &west, &east);
    // Stops the test here if no crossing was found, because the result is dereferenced next.
    ASSERT_TRUE(crossing);
    spawner->crossPointList.push_back(*crossing);
    ZombieController& zombie = Walker(fork);

    std::set<Point*> ends;
    // Fixed seeds make the random choices repeatable, and sixteen of them give both ways of the
    // fork a chance to come up.
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Windows booked in the previous round would otherwise still be listed and break the count
        // of one below.
        spawner->crossPointList.front().ClearCrossTimeList();
        zombie.Reset();
        // The points are set again after Reset, so that each round starts from the same leg.
        zombie.SetCurrentPoint(fork[0]);
        zombie.SetNextPoint1(fork[1]);
        zombie.StartGame();
        EXPECT_TRUE(zombie.isAlerted());
        EXPECT_EQ(zombie.CurrentAlertState(), GroundNavPointEnemyController::AlertState::None)
            << "no reaction sequence";
        const std::vector<Point*> route = Route(zombie);
        // The size is asserted, not just expected, because the third entry is read below.
        ASSERT_EQ(route.size(), 3u);
        EXPECT_EQ(route[0], fork[0]);
        EXPECT_EQ(route[1], fork[1]);
        ends.insert(route[2]);
        EXPECT_EQ(zombie.CurrentPoint(), fork[0]) << "put on the first points of its route";
        EXPECT_EQ(zombie.NextPoint2(), route[2]);
        EXPECT_TRUE(zombie.IsMoving());
        const auto& windows = spawner->crossPointList.front().crossTimeList;
        ASSERT_EQ(windows.size(), 1u) << "the crossing of its first leg is booked";
        EXPECT_EQ(windows[0].enemy, &zombie);
        EXPECT_LT(windows[0].startTime, windows[0].endTime);
    }
    EXPECT_EQ(ends, (std::set<Point*>{fork[2], fork[3]})) << "either way of the fork";
}

TEST_F(ZombieTest, WalksAtItsNormalModificatorUntilTheMissionsFirstShot) {
    ZombieController& zombie = Walker(Fork({0, 0, 0}));
    zombie.normalSpeedMod = 0.8f;
    zombie.alertSpeedMod = 1.5f;
    zombie.speedModificator = 0.5f;
    zombie.StartGame();
    // The two modificators multiply: 0.5 × 0.8 = 0.4 before a shot and 0.5 × 1.5 = 0.75 after it.
    // A shot time of 0 counts as no shot.
    EXPECT_FLOAT_EQ(zombie.GetSpeedModificator(), 0.4f) << "alerted from the start, but no shot yet";
    weapon->lastTimeShoot = 3;
    EXPECT_FLOAT_EQ(zombie.GetSpeedModificator(), 0.75f);
    weapon->lastTimeShoot = 0;  // the weapon reset for a new mission
    EXPECT_FLOAT_EQ(zombie.GetSpeedModificator(), 0.4f);
    zombie.stats.hp = 0;
    // Death bypasses both factors; with the 0.5 still applied the result could not be 1.
    EXPECT_FLOAT_EQ(zombie.GetSpeedModificator(), 1) << "dead";
}

TEST_F(ZombieTest, ALaterAlertOnlyReplacesTheRouteAndTheWalkGoesOnFromTheSameIndex) {
    const std::vector<NavPoint*> fork = Fork({0, 0, 0});
    ZombieController& zombie = Walker(fork);
    zombie.StartGame();
    const int index = zombie.CurrentAlertRouteIndex();
    // Takes the dead end the zombie is not heading for, so the new route is sure to differ from
    // the one picked at random.
    const std::vector<Point*> other = {fork[0], fork[1], fork[2] == zombie.NextPoint2() ? fork[3] : fork[2]};
    zombie.Alert(other, 0.5f, 2);
    EXPECT_EQ(Route(zombie), other);
    // The walk goes on from the same index, so the new route has to share the points already
    // passed; here the first two are the same.
    EXPECT_EQ(zombie.CurrentAlertRouteIndex(), index);
    EXPECT_EQ(zombie.CurrentAlertState(), GroundNavPointEnemyController::AlertState::None);
    EXPECT_TRUE(zombie.IsMoving()) << "it keeps walking";
}

TEST_F(ZombieTest, TheFirstShotLeavesZombiesOutAndAStunStaggersThemBeforeTheOthers) {
    ZombieController& first = Walker(Fork({0, 0, 0}));
    ZombieController& second = Walker(Fork({200, 0, 0}));
    StunRecorder& hunter = Walker<StunRecorder>(Fork({400, 0, 0}), TypesOfEnemies::Hunter);
    first.StartGame();
    second.StartGame();
    const std::vector<Point*> firstRoute = Route(first);
    AlertManager& manager = AlertManager::Instance();
    // One second passes before the shot, because a shot time of 0 would read as no shot yet.
    engine.RunFrames(10, 0.1f);
    manager.Alert();
    EXPECT_FLOAT_EQ(weapon->lastTimeShoot, static_cast<float>(engine::Time::time()))
        << "the first shot's time";
    // The zombies were alerted by StartGame, so the mission's alert must leave their routes alone.
    EXPECT_EQ(Route(first), firstRoute) << "not scheduled by the first shot";
    EXPECT_FALSE(first.isStuned);

    manager.Stun();
    EXPECT_TRUE(first.isStuned);
    EXPECT_TRUE(second.isStuned);
    EXPECT_FLOAT_EQ(first.stunTime, 4);
    // The stagger is 0.125 s per enemy from a base of 4: 4 for the first zombie, 4.125 for the
    // second, then 4.25 for the hunter.
    EXPECT_FLOAT_EQ(second.stunTime, 4.125f);
    EXPECT_FLOAT_EQ(hunter.stun, 4.25f) << "the others' schedule starts after the last zombie";
    EXPECT_EQ(Route(first), firstRoute) << "stunned on the route it walks";
    EXPECT_EQ(first.enemyAnimator->Speed(), 0);
}

}  // namespace
}  // namespace enemytest
