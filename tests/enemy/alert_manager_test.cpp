// The first shot's scheduling: enemies placed in order of travel time,
// 0.125 s apart, hunters first; windows at crossings kept apart; a pass
// bound so a refused route cannot hang the frame.

#include "game/enemy/alert_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/core/time_manager.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/mission/base_spawner.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// Keeps what the scheduler handed over instead of starting the run.
class AlertRecorder final : public GroundNavPointEnemyController {
public:
    // Copies the route and both times and counts the call, so a test can read what the scheduler
    // decided while the enemy stays where it was put.
    void Alert(const std::vector<Point*>& pointList, float reactionTime,
               float additionalAlertCooldown) override {
        route = pointList;
        reaction = reactionTime;
        extra = additionalAlertCooldown;
        ++alerts;
    }
    void Stun(float stunCooldown, const std::vector<Point*>& pointList) override {
        route = pointList;
        stun = stunCooldown;
    }
    std::vector<Point*> route;
    // -1 marks a time that was never handed over. The times expected in these tests are 0 or more,
    // so an enemy the scheduler skipped cannot pass for one placed at 0.
    float reaction = -1;
    float extra = -1;
    int alerts = 0;
    float stun = -1;
};

class AlertManagerTest : public MissionEnemyTest {
protected:
    AlertManagerTest() { manager = &AlertManager::Instance(); }

    // An enemy at `from` walking to `to`, a dead end (or, for a hunter, an attack point there).
    AlertRecorder& Enemy(Vector3 from, Vector3 to, TypesOfEnemies type, float length = 0) {
        auto& start = Make<NavPoint>("start", from);
        Point* end = nullptr;
        // A hunter gets a route of three points, start, corner and attack point, the last one set
        // off from the corner by (1, 0, 3). Other types get two points, and the missing next point
        // at the end makes it a dead end.
        if (type == TypesOfEnemies::Hunter) {
            auto& corner = Make<NavPoint>("corner", to);
            auto& attack = Make<AttackPoint>("attack", to + Vector3{1, 0, 3});
            corner.attackPoints.emplace_back(&attack);
            end = &corner;
        } else {
            end = &Make<NavPoint>("end", to);
        }
        start.nextPoints.emplace_back(end);
        TestEnemy made = MakeEnemy<AlertRecorder>(from);
        auto& enemy = static_cast<AlertRecorder&>(*made.controller);
        enemy.stats.hp = 100;
        enemy.stats.type = type;
        enemy.length = length;
        // A route looks up its crossings through its enemy's spawner, so this must be the spawner
        // whose crossPointList the tests fill.
        enemy.enemySpawner = spawner;
        enemy.SetCurrentPoint(&start);
        enemy.SetNextPoint1(end);
        // Being in this list is what brings the enemy into the schedule; a test can take it out
        // again and still use the enemy, for instance as the owner of a booked window.
        spawn->targetEnemies.emplace_back(&enemy);
        return enemy;
    }

    AlertManager* manager = nullptr;
};

// The enemies are created in a mixed order, so the expected order cannot come from the list
// itself. The legs are about 7.8 and 29 units for the hunters and 7.8, 21.9 and 43.1 for the prey.
// The place in the order times 0.125 s gives the reaction, so the third, the nearer prey, gets
// 0.375 s although its leg is as short as the first hunter's.
TEST_F(AlertManagerTest, HuntersArePlacedFirstThenPreyAnEighthOfASecondApart) {
    // Far apart, no crossings; nearer ends are quicker and placed first.
    AlertRecorder& preyFar = Enemy({100, 0, 0}, {130, 0, 31}, TypesOfEnemies::Prey);
    AlertRecorder& hunterFar = Enemy({200, 0, 0}, {220, 0, 21}, TypesOfEnemies::Hunter);
    AlertRecorder& preyNear = Enemy({300, 0, 0}, {305, 0, 6}, TypesOfEnemies::Prey);
    AlertRecorder& hunterNear = Enemy({400, 0, 0}, {405, 0, 6}, TypesOfEnemies::Hunter);
    AlertRecorder& preyMid = Enemy({500, 0, 0}, {515, 0, 16}, TypesOfEnemies::Prey);
    manager->Alert();
    EXPECT_FLOAT_EQ(hunterNear.reaction, 0.125f);
    EXPECT_FLOAT_EQ(hunterFar.reaction, 0.25f);
    EXPECT_FLOAT_EQ(preyNear.reaction, 0.375f);
    EXPECT_FLOAT_EQ(preyMid.reaction, 0.5f);
    EXPECT_FLOAT_EQ(preyFar.reaction, 0.625f);
    EXPECT_EQ(hunterNear.route.back()->Type(), Point::PointType::Attack)
        << "a hunter runs to its attack point";
    EXPECT_EQ(manager->LastSchedule().forcedHandOvers, 0);

    // The count stays at 1, which shows that the second call hands over no route again, not even
    // one with the same times.
    manager->Alert();
    EXPECT_EQ(preyFar.alerts, 1) << "later shots alert nobody";
}

TEST_F(AlertManagerTest, ZombiesAndOtherMissionKindsAreNotScheduledByTheFirstShot) {
    AlertRecorder& prey = Enemy({0, 0, 0}, {5, 0, 6}, TypesOfEnemies::Prey);
    // With this mission type the shot still sets the alerted flag, but the prey gets no route. The
    // flag and the scheduling are therefore checked apart.
    MissionInitializer::instance->thisMission.type = MissionModes::None;
    manager->Alert();
    EXPECT_TRUE(manager->IsAlerted());
    EXPECT_EQ(prey.alerts, 0);
}

// Both routes pass through the origin. The first has about 14.1 units to go to it and the second
// about 15.6, so the first is the quicker one, and it is the second that has to wait.
TEST_F(AlertManagerTest, TwoRoutesThroughOneCrossingAreKeptApartByStandingLonger) {
    AlertRecorder& first = Enemy({-10, 0, -10}, {10, 0, 10}, TypesOfEnemies::Prey);
    AlertRecorder& second = Enemy({-11, 0, 11}, {10, 0, -10}, TypesOfEnemies::Prey);
    auto crossing = CrossPointManager::GetCrossPoint(first.CurrentPoint(), first.NextPoint1(),
                                                     second.CurrentPoint(), second.NextPoint1());
    ASSERT_TRUE(crossing);
    // The crossing has to be in the spawner's list before Alert() runs, as the schedule books its
    // windows there. The test reads them from the list afterwards, not from the local copy.
    spawner->crossPointList.push_back(*crossing);
    manager->Alert();
    EXPECT_EQ(first.extra, 0) << "the quicker route goes first, as it is";
    EXPECT_GT(second.extra, 0) << "the later one stands longer after braking";
    const auto& windows = spawner->crossPointList[0].crossTimeList;
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_LE(windows[0].endTime, windows[1].startTime) << "the windows at the crossing do not overlap";
    EXPECT_EQ(manager->LastSchedule().forcedHandOvers, 0);
}

TEST_F(AlertManagerTest, AlwaysRefusedRoutesAreHandedOverAfterTheBoundedPasses) {
    // Walking, it reaches a crossing a unit ahead before it can stop (it
    // brakes over about 2.9 units): standing longer never moves that window.
    AlertRecorder& blocked = Enemy({-10, 0, -10}, {10, 0, 10}, TypesOfEnemies::Prey);
    AlertRecorder& other = Enemy({-10, 0, 10}, {10, 0, -10}, TypesOfEnemies::Prey);
    // Takes out the enemy added last, which is the other one. It is not scheduled, but it still
    // exists and can own the window booked below.
    spawn->targetEnemies.pop_back();  // only its window takes part
    // This makes it walk at about 2.64 units a second. The crossing is about 0.99 units away, so
    // it gets there after about 0.4 s, well inside the window that is booked from 0 to 2 s.
    blocked.enemyAnimator->SetSpeed(22);
    // The crossing is built by hand, since the two routes really meet at the origin and not at
    // this spot. The second segment stays empty because just the blocked enemy's leg has to be
    // matched.
    spawner->crossPointList.emplace_back(
        CrossPointManager::LineSegment{blocked.CurrentPoint(), blocked.NextPoint1()},
        CrossPointManager::LineSegment{}, Vector3{-9.3f, 0, -9.3f});
    spawner->crossPointList.back().AddEnemy(&other, 0, 2);
    manager->Alert();
    EXPECT_EQ(blocked.alerts, 1) << "handed over all the same";
    // A forced hand-over is counted apart from a normal one, so the tests that expect 0 prove that
    // their routes were really accepted and not pushed through at the bound.
    EXPECT_EQ(manager->LastSchedule().forcedHandOvers, 1);
    // The bound is the standing that would clear the booked window (about
    // 2 s), one step more: a score of passes, not thousands.
    EXPECT_GE(blocked.extra, 2.0f);
    EXPECT_LE(blocked.extra, 2.5f);
    EXPECT_LE(manager->LastSchedule().passes, 22);
}

TEST_F(AlertManagerTest, ThreePreyThroughOneCrossingStandLongEnoughToPassItOneByOne) {
    // Three routes through the origin, reached at about the same time: the
    // last enemy has to stand about two windows (2 s) longer than the first.
    AlertRecorder& a = Enemy({-20, 0, -20}, {20, 0, 20}, TypesOfEnemies::Prey);
    AlertRecorder& b = Enemy({-20, 0, 20}, {20, 0, -20}, TypesOfEnemies::Prey);
    AlertRecorder& c = Enemy({-10, 0, -26}, {10, 0, 26}, TypesOfEnemies::Prey);
    const AlertRecorder* enemies[] = {&a, &b, &c};
    // Each pair is visited once, (a, b), (a, c) and (b, c), which gives three crossings at the
    // same spot. An enemy is therefore part of two crossings and must be clear in both.
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            auto crossing =
                CrossPointManager::GetCrossPoint(enemies[i]->CurrentPoint(), enemies[i]->NextPoint1(),
                                                 enemies[j]->CurrentPoint(), enemies[j]->NextPoint1());
            ASSERT_TRUE(crossing);
            spawner->crossPointList.push_back(*crossing);
        }
    }
    manager->Alert();
    EXPECT_EQ(manager->LastSchedule().forcedHandOvers, 0);
    float mostStanding = 0;
    // Which enemy ends up last is left open, so the test takes the largest extra standing of the
    // three.
    for (const AlertRecorder* enemy : enemies) mostStanding = std::max(mostStanding, enemy->extra);
    EXPECT_GT(mostStanding, 1.5f) << "more than a few passes' worth of standing";
    for (const auto& crossing : spawner->crossPointList) {
        const auto& windows = crossing.crossTimeList;
        // A crossing belongs to one pair, so it must hold two windows. Fewer would mean an enemy
        // was never booked, and the overlap check below would then prove nothing.
        ASSERT_EQ(windows.size(), 2u);
        // Either enemy may have been booked first, so both orders are accepted. Windows that just
        // touch, with an end equal to the next start, count as apart.
        EXPECT_TRUE(windows[0].endTime <= windows[1].startTime || windows[1].endTime <= windows[0].startTime)
            << "the two enemies of a crossing pass it one after the other";
    }
}

TEST_F(AlertManagerTest, RoutesSortByTimeWithNonFiniteTimesLast) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AlertRecorder& enemy = Enemy({0, 0, 0}, {5, 0, 6}, TypesOfEnemies::Prey);
    std::vector<AlertRoute> routes;
    // The NaN at index 0, the infinity at index 2 and the NaN at index 4 compare as equal to each
    // other and later than any finite time. A stable sort must then give 1, 2, 3, NaN, infinity,
    // NaN.
    for (float t : {nan, 3.0f, inf, 1.0f, nan, 2.0f}) {
        routes.emplace_back(std::vector<Point*>{}, &enemy);
        routes.back().time = t;
    }
    routes[0].pointList.push_back(enemy.CurrentPoint());  // tells the two NaN routes apart
    // A plain < on the times would not do: NaN is neither less nor greater than any number, which
    // breaks the ordering std::stable_sort requires. The three-way comparison groups the
    // non-finite times instead.
    std::stable_sort(routes.begin(), routes.end(), [](const AlertRoute& a, const AlertRoute& b) {
        return AlertManager::CompareRouteByTime(a, b) < 0;
    });
    EXPECT_EQ(routes[0].Time(), 1);
    EXPECT_EQ(routes[1].Time(), 2);
    EXPECT_EQ(routes[2].Time(), 3);
    EXPECT_TRUE(std::isnan(routes[3].Time()));
    EXPECT_EQ(routes[3].pointList.size(), 1u) << "equal (non-finite) times keep their order";
    EXPECT_TRUE(std::isinf(routes[4].Time()));
    EXPECT_TRUE(std::isnan(routes[5].Time()));
    EXPECT_EQ(AlertManager::CompareRouteByTime(routes[3], routes[4]), 0);
}

// Both enemies are 6 long. The standing one is about 0.7 units from the crossing at the origin, so
// half its body, 3 units, covers it.
TEST_F(AlertManagerTest, WindowsAndTheStandingEnemyTests) {
    AlertRecorder& runner = Enemy({-10, 0, -10}, {10, 0, 10}, TypesOfEnemies::Prey, 6);
    AlertRecorder& standing = Enemy({0.5f, 0, 0.5f}, {20, 0, 21}, TypesOfEnemies::Prey, 6);
    spawner->crossPointList.emplace_back(
        CrossPointManager::LineSegment{runner.CurrentPoint(), runner.NextPoint1()},
        CrossPointManager::LineSegment{}, Vector3{0, 0, 0});
    AlertRoute route({runner.CurrentPoint(), runner.NextPoint1()}, &runner);
    // Half the body is 3 units, which takes 0.25 s at run speed 12. With the 0.5 s added, a
    // crossing reached at 10 s is occupied from 9.25 s to 10.75 s.
    EXPECT_NEAR(route.GetCrossTime(10, true), 10 - (3 / 12.0f + 0.5f), 1e-5f)
        << "half the body at run speed + 0.5";
    EXPECT_NEAR(route.GetCrossTime(10, false), 10 + (3 / 12.0f + 0.5f), 1e-5f);
    // The crossing times are derived from the timed parts of the route, so CalculateTimes has to
    // come first.
    route.CalculateTimes(AlertRoute::AlertType::Normal, 0.125f, 0);
    route.CalculateCrossPointsTimes();
    ASSERT_EQ(route.crossPointTimeList.size(), 1u);
    EXPECT_TRUE(std::isfinite(route.crossPointTimeList[0].time));
    EXPECT_FALSE(route.IsValid(std::vector<GroundNavPointEnemyController*>{&standing}))
        << "an unplaced enemy stands on the crossing";
    EXPECT_TRUE(route.IsValid(std::vector<GroundNavPointEnemyController*>{&runner}))
        << "its own enemy never counts";
    // The two checks sit 0.01 s on either side of the limit. The standing enemy clears the
    // crossing 0.25 s after the time paired with it, so it must be placed at least that long
    // before the runner's window opens.
    const float arrival = route.GetCrossTime(route.crossPointTimeList[0].time, true);
    const float leaves = 3 / 12.0f;  // half its body at run speed
    EXPECT_FALSE(route.IsValid({{&standing, arrival - leaves + 0.01f}})) << "still standing there";
    EXPECT_TRUE(route.IsValid({{&standing, arrival - leaves - 0.01f}})) << "gone by then";
}

// The stagger counts from 4 s in steps of 0.125 s. The first enemy gets the plain 4 s, unlike the
// first shot, whose first enemy already waits one step.
TEST_F(AlertManagerTest, AStunBeforeTheAlertStaggersHuntersThenPreyFromTheStunTime) {
    AlertRecorder& prey = Enemy({100, 0, 0}, {105, 0, 6}, TypesOfEnemies::Prey);
    AlertRecorder& hunterFar = Enemy({200, 0, 0}, {220, 0, 21}, TypesOfEnemies::Hunter);
    AlertRecorder& hunterNear = Enemy({300, 0, 0}, {305, 0, 6}, TypesOfEnemies::Hunter);
    manager->Stun();
    EXPECT_FLOAT_EQ(hunterNear.stun, 4);
    EXPECT_FLOAT_EQ(hunterFar.stun, 4.125f);
    EXPECT_FLOAT_EQ(prey.stun, 4.25f);
    EXPECT_EQ(prey.alerts, 0) << "stunned, not alerted";
    EXPECT_TRUE(manager->IsAlerted()) << "the first shot after a stun alerts nobody";
}

TEST_F(AlertManagerTest, AStunAfterTheAlertKeepsEveryEnemysRoute) {
    AlertRecorder& prey = Enemy({100, 0, 0}, {105, 0, 6}, TypesOfEnemies::Prey);
    AlertRecorder& hunter = Enemy({300, 0, 0}, {305, 0, 6}, TypesOfEnemies::Hunter);
    prey.alertPointList = {prey.CurrentPoint(), prey.NextPoint1()};
    hunter.alertPointList = {hunter.CurrentPoint(), hunter.NextPoint1()};
    // The flag is set directly, because a call to Alert() would schedule the enemies and take the
    // place of the routes prepared by hand.
    manager->isAlerted = true;
    manager->Stun();
    EXPECT_EQ(prey.route, (std::vector<Point*>{prey.CurrentPoint(), prey.NextPoint1()}));
    EXPECT_EQ(hunter.route, (std::vector<Point*>{hunter.CurrentPoint(), hunter.NextPoint1()}));
    // Both legs are equally long, so which enemy comes first is not tested. The smaller and larger
    // time must be 4 and 4.125, whoever gets them.
    EXPECT_FLOAT_EQ(std::min(prey.stun, hunter.stun), 4);
    EXPECT_FLOAT_EQ(std::max(prey.stun, hunter.stun), 4.125f) << "one list, one stagger";
}

TEST_F(AlertManagerTest, TheFreelanceStunCountsDownOnlyWhileTheGlobalTimelineRuns) {
    MissionInitializer::instance->thisMission.isFreelanceMechanic = true;
    // This is an ordinary enemy and not the recorder, because the test needs the real stun to
    // start and run down.
    TestEnemy enemy = MakeEnemy({0, 0, 0});
    enemy.controller->stats.hp = 100;
    spawn->targetEnemies.emplace_back(enemy.controller);
    manager->Stun();
    EXPECT_TRUE(enemy.controller->isStuned);
    EXPECT_GE(enemy.controller->stunTime, 4);
    EXPECT_LE(enemy.controller->stunTime, 4.5f);
    const float start = AlertManager::StunTime();
    EXPECT_EQ(start, enemy.controller->stunTime) << "the manager's stun ends with its only enemy's";
    // At scale 0, 60 frames, a full second of engine time, must leave the stun time exactly as it
    // was.
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Global, 0);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(AlertManager::StunTime(), start);
    TimeManager::Instance()->SetTimeScale(TimeManager::Timelines::Global, 1);
    // Five seconds of frames outlast the longest stun allowed above, 4.5 s, so the time must have
    // run out and stopped at 0 instead of going negative.
    for (int i = 0; i < 60 * 5; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(AlertManager::StunTime(), 0);
}

}  // namespace
}  // namespace enemytest
