// The travel-time model of an alert route: every part is timed from the
// state it begins in (reaction, braking, accelerating, running), and a
// route's parts follow its turns.
//
// The test enemy's world values: run speed 0.12 x 100 = 12, walk speed
// 0.1 x 22 = 2.2, acceleration 0.12 x 20 = 2.4 (braking at 1.2), and it
// stands 1 + 0.5 s after braking.

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/alert_route.h"
#include "game/enemy/cross_point_manager.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/base_spawner.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using AlertState = AlertRoute::AlertState;
using Segment = AlertRoute::SegmentType;

class AlertRouteTimingTest : public EnemyTest {
protected:
    AlertRouteTimingTest() {
        enemy = MakeEnemy().controller;
        enemy->stats.hp = 100;
        // This is the 1 s in the standing time. The tests pass the other 0.5 s as the additional
        // cooldown, which makes 1.5 s.
        enemy->stats.alertCooldown = 1;
    }

    // Appends a point and links the one before it to it, so calls in a row build a chain. A branch
    // or a loop has to be linked by hand.
    NavPoint* Add(NavPointRoute& route, Vector3 position) {
        auto& point = Make<NavPoint>("point", position);
        point.navPointRoute = &route;
        if (!route.points.empty()) route.points.back()->nextPoints.emplace_back(&point);
        route.points.emplace_back(&point);
        return &point;
    }

    GroundNavPointEnemyController* enemy = nullptr;
};

// A part is given by its start speed, length, state and offset, and the result says when it ends,
// in which state and how fast. The end state and speed are the start of the next part, which is
// why they are checked along with the time.
TEST_F(AlertRouteTimingTest, AStraightPartIsTimedFromTheStateItBeginsIn) {
    struct Case {
        const char* name;
        AlertState state;
        float v0, distance, offset;
        AlertState endState;
        float time, v;
    };
    // The reaction that ends inside shows all stages: 1 s at speed 2 covers 2 units, braking at
    // 1.2 takes 1.667 s and 1.667 units, the stand 1.5 s, and the last 6.333 units at 2.4 take
    // 2.297 s. The sum is 6.464 s, and the end speed 2.4 x 2.297 = 5.514. Accelerating over 40
    // units takes 5 s and 30 units to reach 12, then 10 units at 12 take 0.833 s. A part that ends
    // in Run reports speed 0, so the state and not v tells that the enemy runs.
    const Case cases[] = {
        {"running covers the part at run speed", AlertState::Run, 0, 24, 0, AlertState::Run, 2, 0},
        {"running adds the offset", AlertState::Run, 0, 24, 0.5f, AlertState::Run, 2.5f, 0},
        {"a reaction longer than the part keeps the speed", AlertState::Reaction, 2, 10, 10,
         AlertState::Reaction, 5, 2},
        {"a reaction that ends inside brakes, stands and accelerates", AlertState::Reaction, 2, 10, 1,
         AlertState::Accelerate, 6.4640f, 5.5136f},
        {"a reaction that ends at the part's end starts braking", AlertState::Reaction, 2, 10, 5,
         AlertState::Deaccelerate, 5, 2},
        {"braking longer than the part takes its earlier root", AlertState::Deaccelerate, 2.4f, 1.2f, 0,
         AlertState::Deaccelerate, 0.5858f, 1.6971f},
        {"braking from a stand only stands", AlertState::Deaccelerate, 0, 6, 0, AlertState::Accelerate,
         3.7361f, 5.3666f},
        {"accelerating reaches run speed and runs the rest", AlertState::Accelerate, 0, 40, 0,
         AlertState::Run, 5.8333f, 0},
        {"accelerating over a short part", AlertState::Accelerate, 0, 3, 0, AlertState::Accelerate, 1.5811f,
         3.7947f},
    };
    // The route has no points: timing one part needs just the enemy's speeds and standing time.
    AlertRoute route({}, enemy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AlertRoute::TimeData data = route.GetForwardTimeData(c.v0, c.distance, c.state, 0.5f, c.offset);
        EXPECT_EQ(data.alertState, c.endState);
        EXPECT_NEAR(data.time, c.time, 1e-3f);
        EXPECT_NEAR(data.v, c.v, 1e-3f);
    }
    // Braking exactly over the part ends standing, ready to accelerate:
    // stopping time 2 s, then the 1.5 s stand, then the offset.
    const float stop = AlertRoute::GetDistance(2.4f, 0, -0.5f * route.Acceleration());
    const AlertRoute::TimeData exact =
        route.GetForwardTimeData(2.4f, stop, AlertState::Deaccelerate, 0.5f, 0.25f);
    EXPECT_EQ(exact.alertState, AlertState::Accelerate);
    EXPECT_NEAR(exact.time, 3.75f, 1e-3f);
    // Compared exactly, as a rest of speed left by rounding would carry over into the next part.
    EXPECT_EQ(exact.v, 0);
}

TEST_F(AlertRouteTimingTest, TheRootsOfTheTimeUnderAcceleration) {
    struct Case {
        const char* name;
        float s, v0, a, t;
    };
    // The time solves s = v0 t + a t t / 2. For 1.2 units from 2.4 at -1.2 the roots are 0.586 and
    // 3.414; the later one would mean rolling back over the spot, so the earlier one counts. From
    // speed 1 at -1 the enemy covers 0.5 units at most: 0.5 is reached at the single root 1, while
    // 10 is never reached and gives 0.
    const Case cases[] = {
        {"from a stand the square root", 3, 0, 2.4f, std::sqrt(2.5f)},
        {"braking the first time the distance is reached", 1.2f, 2.4f, -1.2f, 0.5858f},
        {"a double root", 0.5f, 1, -1, 1},
        {"a distance never reached gives 0", 10, 1, -1, 0},
        {"speeding up the positive root", 10, 2, 1, 2.8990f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AlertRoute::GetTimeFromAcceleration(c.s, c.v0, c.a), c.t, 1e-3f);
    }
    EXPECT_EQ(AlertRoute::GetTimeFromSpeed(5, 0, 0), 0) << "no speed at either end gives 0, not a division";
}

TEST_F(AlertRouteTimingTest, TheNeededTurnAccelerationIsCappedAtTheEnemys) {
    AlertRoute route({}, enemy);
    // Starts as true so that the first call has to write false itself; a flag left untouched would
    // fail the check.
    bool higher = true;
    // Going from 0 to 2 over 10 units needs 2 x 2 / (2 x 10) = 0.2. Going from 0 to 12 over 1 unit
    // would need 72, so the result is held at 2.4 and the flag reports that more was needed.
    EXPECT_NEAR(route.GetTurnAcceleration(10, 0, 2, higher), 0.2f, 1e-4f);
    EXPECT_FALSE(higher);
    EXPECT_NEAR(route.GetTurnAcceleration(1, 0, 12, higher), 2.4f, 1e-4f);
    EXPECT_TRUE(higher);
}

TEST_F(AlertRouteTimingTest, ALongReactionOnAStraightRouteKeepsTheSpeedToTheEnd) {
    auto& line = Make<NavPointRoute>("route");
    NavPoint* a = Add(line, {0, 0, 0});
    NavPoint* b = Add(line, {0, 0, 10});
    // The enemy has left A behind by 2 units, so 8 of the 10 remain. A route timed from A instead
    // of from the enemy would come out too long.
    enemy->transform().SetPosition({0, 0, 2});
    // Animator speed 22 gives 22 x 0.12 = 2.64 units a second. The reaction of 100 s is never used
    // up, so the whole way is walked at that speed in about 3.03 s.
    enemy->enemyAnimator->SetSpeed(22);
    AlertRoute route({a, b}, enemy);
    route.CalculateTimes(AlertRoute::AlertType::Normal, 100, 0);
    // There is one entry for each point, holding the parts of the segment that starts there.
    // Nothing starts at the last point, so its entry stays empty.
    ASSERT_EQ(route.routeDataArray.size(), 2u);
    ASSERT_EQ(route.routeDataArray[0].size(), 1u) << "one straight part from the enemy's position";
    EXPECT_EQ(route.routeDataArray[0][0].segmentType, Segment::Forward);
    EXPECT_TRUE(route.routeDataArray[1].empty());
    EXPECT_NEAR(route.Time(), 8 / 2.64f, 1e-4f);
}

TEST_F(AlertRouteTimingTest, AStunRouteStartsAcceleratingAfterTheDelay) {
    auto& line = Make<NavPointRoute>("route");
    NavPoint* a = Add(line, {0, 0, 0});
    NavPoint* b = Add(line, {0, 0, 40});
    AlertRoute route({a, b}, enemy);
    route.CalculateTimes(AlertRoute::AlertType::Stun, 0.75f, 0);
    const AlertRoute::RouteData& first = route.routeDataArray[0][0];
    // A part's time is the moment it begins, not how long it lasts. The end of the last part is
    // found in Time(): 0.75 s of delay plus 5.833 s to cover 40 units from a stand.
    EXPECT_EQ(first.time, 0.75f);
    EXPECT_EQ(first.alertState, AlertState::Accelerate);
    EXPECT_EQ(first.v, 0);
    EXPECT_NEAR(route.Time(), 0.75f + 5.8333f, 1e-3f);
}

// A(0,0) > B(0,30) > C(30,30) > D(30,60): turns at B and C.
TEST_F(AlertRouteTimingTest, TurnsSplitTheSegmentsAndATurningEnemyContinuesItsTurn) {
    auto& line = Make<NavPointRoute>("route");
    NavPoint* a = Add(line, {0, 0, 0});
    NavPoint* b = Add(line, {0, 0, 30});
    NavPoint* c = Add(line, {30, 0, 30});
    NavPoint* d = Add(line, {30, 0, 60});
    // Prepared before the route is timed, since the parts refer to the turns at B and C.
    line.PrepareRoute();
    AlertRoute route({a, b, c, d}, enemy);
    route.CalculateTimes(AlertRoute::AlertType::Zombie, 0, 0);
    const auto kinds = [&](size_t i) {
        std::vector<Segment> out;
        for (const auto& part : route.routeDataArray[i]) out.push_back(part.segmentType);
        return out;
    };
    // The names go by the place in the segment. A turn round a corner is cut at its middle: the
    // half before the corner is the SecondTurn that ends one segment, and the half after it is the
    // FirstTurn that begins the next.
    EXPECT_EQ(kinds(0), (std::vector<Segment>{Segment::Forward, Segment::SecondTurn}));
    EXPECT_EQ(kinds(1), (std::vector<Segment>{Segment::FirstTurn, Segment::Forward, Segment::SecondTurn}));
    EXPECT_EQ(kinds(2), (std::vector<Segment>{Segment::FirstTurn, Segment::Forward}));
    for (size_t i = 0; i + 1 < route.routeDataArray.size(); ++i) {
        for (const auto& part : route.routeDataArray[i]) EXPECT_TRUE(std::isfinite(part.time));
    }

    // The schedulers' total, summed ahead once running, is the same time.
    enemy->enemyAnimator->SetSpeed(22);
    for (float reaction : {0.0f, 0.5f, 3.0f}) {
        route.CalculateTimes(AlertRoute::AlertType::Normal, reaction, 0.25f);
        // Kept before the other method runs, so the comparison holds even if that call changes the
        // route's stored time.
        const float full = route.Time();
        EXPECT_NEAR(route.CalculateTotalTime(AlertRoute::AlertType::Normal, reaction, 0.25f), full, 1e-4f)
            << reaction;
    }

    const Point::TurnHandle turnB = NavPointEnemyController::GetTurnData(a, b, c);
    ASSERT_TRUE(turnB);
    enemy->isTurning = true;
    // Half a unit past the middle of the turn, so the half that belongs to the first segment is
    // done. The route must go on with the other half, as the first part of the second segment.
    enemy->turnDistance = turnB->DistFirstHalf() + 0.5f;
    route.CalculateTimes(AlertRoute::AlertType::Zombie, 0, 0);
    EXPECT_TRUE(route.routeDataArray[0].empty()) << "past the middle of the turn round B";
    ASSERT_FALSE(route.routeDataArray[1].empty());
    EXPECT_EQ(route.routeDataArray[1][0].segmentType, Segment::FirstTurn);
    // The part has to point at the same turn object, not at an equal one, so the pointers are
    // compared.
    EXPECT_EQ(route.routeDataArray[1][0].turnData, turnB.get());
}

// Routes of one enemy planned one after another share the parts of their
// common first segments; the times must be those of routes planned alone.
TEST_F(AlertRouteTimingTest, APlanSharedWithThePreviousRouteTimesAsOneReadAlone) {
    auto& graph = Make<NavPointRoute>("route");
    NavPoint* a = Add(graph, {0, 0, 0});
    NavPoint* b = Add(graph, {0, 0, 30});
    NavPoint* c = Add(graph, {30, 0, 40});
    NavPoint* d = Add(graph, {40, 0, 70});
    NavPoint* e = Add(graph, {20, 0, 100});
    // Branches off c and d, and a loop back from e to b.
    NavPoint* f = &Make<NavPoint>("f", {70, 0, 40});
    NavPoint* g = &Make<NavPoint>("g", {70, 0, 90});
    for (NavPoint* point : {f, g}) {
        point->navPointRoute = &graph;
        graph.points.emplace_back(point);
    }
    c->nextPoints.emplace_back(f);
    d->nextPoints.emplace_back(g);
    // With the way back from E to B, some routes go through the same points again, so shared
    // beginnings of different lengths occur.
    e->nextPoints.emplace_back(b);
    graph.PrepareRoute();
    enemy->SetCurrentPoint(a);
    enemy->SetNextPoint1(b);
    enemy->SetNextPoint2(c);
    // The enemy is walking, so the reaction and braking take part in the Normal times below and
    // differ with the reaction given.
    enemy->enemyAnimator->SetSpeed(22);
    const Point::TurnHandle turnB = NavPointEnemyController::GetTurnData(a, b, c);
    ASSERT_TRUE(turnB);
    struct Case {
        const char* name;
        bool turning;
        float turnDistance;
    };
    // The two turning cases lie half a unit on either side of the middle, where the start of the
    // route moves from the first segment to the second. A shared plan has to begin in the right
    // one.
    const Case cases[] = {
        {"on the first leg", false, 0},
        {"in the first turn, before its middle", true, turnB->DistFirstHalf() - 0.5f},
        {"in the first turn, past its middle", true, turnB->DistFirstHalf() + 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->isTurning = c.turning;
        enemy->turnDistance = c.turnDistance;
        const auto routes = enemy->GetAlertRoutes();
        // With too few routes there would be little in common to share, and the comparison would
        // say nothing.
        ASSERT_GT(routes.size(), 3u);
        std::vector<AlertRoute> shared;
        std::vector<AlertRoute> alone;
        // Needed for the pointers given to PlanAfter: without the reserve a growing vector would
        // move its routes, and a pointer to an earlier one would no longer be valid.
        shared.reserve(routes.size());
        for (const auto& route : routes) {
            shared.emplace_back(route.pointList, enemy);
            // The new route is already at the back, so the one before it is at size - 2; with two
            // routes that is index 0. The first has none before it and gets null.
            shared.back().PlanAfter(shared.size() > 1 ? &shared[shared.size() - 2] : nullptr);
            alone.emplace_back(route.pointList, enemy);
        }
        for (size_t r = 0; r < routes.size(); ++r) {
            SCOPED_TRACE(r);
            for (float reaction : {0.125f, 2.0f}) {
                // Both sides are compared exactly, without a tolerance: sharing may save work, but
                // it must not change the result by even a rounding step.
                EXPECT_EQ(shared[r].CalculateTotalTime(AlertRoute::AlertType::Normal, reaction, 0.25f),
                          alone[r].CalculateTotalTime(AlertRoute::AlertType::Normal, reaction, 0.25f));
            }
            // The full timing comes after the totals on the same routes, so it also shows that
            // calculating a total leaves a plan that can be used again.
            shared[r].CalculateTimes(AlertRoute::AlertType::Stun, 4, 0);
            alone[r].CalculateTimes(AlertRoute::AlertType::Stun, 4, 0);
            ASSERT_EQ(shared[r].routeDataArray.size(), alone[r].routeDataArray.size());
            for (size_t i = 0; i < alone[r].routeDataArray.size(); ++i) {
                ASSERT_EQ(shared[r].routeDataArray[i].size(), alone[r].routeDataArray[i].size()) << i;
                for (size_t k = 0; k < alone[r].routeDataArray[i].size(); ++k) {
                    EXPECT_EQ(shared[r].routeDataArray[i][k].time, alone[r].routeDataArray[i][k].time);
                    EXPECT_EQ(shared[r].routeDataArray[i][k].turnData,
                              alone[r].routeDataArray[i][k].turnData);
                }
            }
        }
    }
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// An enemy inside the first half of the turn round B, its alert route
// starting with the rest of that half: the crossings on A-B behind it are
// passed, those between it and B lie ahead and are reached by the time the
// turn's half is walked.
TEST_F(AlertRouteTimingTest, AnEnemyInATurnBooksTheCrossingsAheadOfItOnly) {
    auto& line = Make<NavPointRoute>("route");
    NavPoint* a = Add(line, {0, 0, 0});
    NavPoint* b = Add(line, {0, 0, 30});
    NavPoint* end = Add(line, {30, 0, 30});
    line.PrepareRoute();
    const Point::TurnHandle turnB = NavPointEnemyController::GetTurnData(a, b, end);
    // The turn must start more than a unit before B, or the crossings placed by shares of that
    // length would lie too close together to tell apart.
    ASSERT_TRUE(turnB && turnB->distP0 > 1);
    auto& spawner = Make<BaseSpawner>("spawner");
    enemy->enemySpawner = &spawner;
    enemy->isTurning = true;
    enemy->currentTurnData = turnB;
    // distP0 is the length of the leg that the curve cuts off before B, and the leg is 30 long, so
    // the curve leaves it at 30 - distP0.
    const float turnStart = 30 - turnB->distP0;
    struct Case {
        const char* name;
        float walked;  // share of the turn's first half already walked
        float at;      // the crossing's distance from A, as a share of the leg the turn replaces
        bool ahead;
    };
    // A share of 0 is the turn's start and 1 is the corner. An enemy half way along the curve has
    // passed a crossing at 0.3 but not one at 0.7. The -0.2 lies on the straight part before the
    // curve, so even an enemy that has just entered the turn is past it.
    const Case cases[] = {
        {"just entered, a crossing behind the turn", 0, -0.2f, false},
        {"just entered, a crossing inside the turn", 0, 0.3f, true},
        {"just entered, a crossing by the corner", 0, 0.999f, true},
        {"half way, a crossing it walked past", 0.5f, 0.3f, false},
        {"half way, a crossing still ahead", 0.5f, 0.7f, true},
        {"half way, a crossing by the corner", 0.5f, 0.999f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->turnDistance = c.walked * turnB->DistFirstHalf();
        // Emptied for each case, so that the number of crossing times found depends on that case's
        // crossing alone.
        spawner.crossPointList.clear();
        spawner.crossPointList.emplace_back(CrossPointManager::LineSegment{a, b},
                                            CrossPointManager::LineSegment{},
                                            Vector3{0, 0, turnStart + c.at * turnB->distP0});
        AlertRoute route({a, b, end}, enemy);
        route.CalculateTimes(AlertRoute::AlertType::Zombie, 0, 0);
        // One part, the rest of the turn's first half: the straight way before the curve must not
        // be timed again for an enemy already in the turn.
        ASSERT_EQ(route.routeDataArray[0].size(), 1u);
        ASSERT_EQ(route.routeDataArray[0][0].segmentType, Segment::SecondTurn);
        route.CalculateCrossPointsTimes();
        ASSERT_EQ(route.crossPointTimeList.size(), c.ahead ? 1u : 0u);
        if (!c.ahead || c.at < 0.99f) continue;
        // By the corner, the crossing is reached as the turn's first half ends.
        EXPECT_NEAR(route.crossPointTimeList[0].time, route.routeDataArray[1][0].time, 0.02f);
    }
}

}  // namespace
}  // namespace enemytest
