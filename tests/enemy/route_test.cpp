// Curves, turns and the route preparation, against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemy/attack_point.h"
#include "game/enemy/bezier_curve_3d.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_helper.h"
#include "game/enemy/nav_point_route.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// The table holds 1001 running distances for evenly spaced curve parameters, so entry 500 is the
// distance at the middle parameter. Height doesn't count: the curve that climbs from 0 to 5 has
// length 0.
TEST(BezierCurve3DTest, LengthsAndTables) {
    struct Case {
        const char* name;
        Vector3 p0, p1, p2, p3;
        float length;
        float middle;  // table[500]
    };
    // Handles at thirds make the position linear in the parameter, which puts entry 500 of the
    // straight curve at exactly half of 10. The quarter circle of radius 10 would measure 10 * pi
    // / 2, about 15.7, and half of that by symmetry.
    const std::vector<Case> cases = {
        {"straight, evenly spaced", {0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}, 10, 5},
        {"climbing only", {0, 0, 0}, {0, 1, 0}, {0, 4, 0}, {0, 5, 0}, 0, 0},
        {"one point", {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, 0, 0},
        {"quarter circle-ish", {0, 0, 0}, {0, 0, 5.5f}, {4.5f, 0, 10}, {10, 0, 10}, 15.7f, 7.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BezierCurve3D curve(c.p0, c.p1, c.p2, c.p3);
        // Asserted, not just expected, because entry 500 is read below.
        ASSERT_EQ(curve.Distance().size(), 1001u);
        EXPECT_EQ(curve.Distance().front(), 0);
        // One percent of the length plus a small absolute part: 0.1001 for length 10, and still
        // 0.0001 where the length is 0.
        EXPECT_NEAR(curve.Length(), c.length, c.length * 0.01f + 1e-4f);
        EXPECT_NEAR(curve.Distance()[500], c.middle, c.middle * 0.01f + 1e-4f);
        EXPECT_EQ(curve.Distance().back(), curve.Length());
        EXPECT_TRUE(std::is_sorted(curve.Distance().begin(), curve.Distance().end()));
    }
}

TEST(BezierCurve3DTest, PointsAreClampedAndTheTableCanBeDropped) {
    BezierCurve3D curve({1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {4, 2, 5});
    // Parameters outside 0 to 1 are clamped: -0.5 gives the first control point, 2 the same point
    // as 1.
    EXPECT_EQ(curve.GetPoint(-0.5f), Vector3(1, 0, 1));
    EXPECT_EQ(curve.GetPoint(2), curve.GetPoint(1));
    EXPECT_NEAR(Vector3::Distance(curve.GetPoint(1), {4, 2, 5}), 0, 1e-5f);
    // Read before the table is dropped, to show that the measured length outlives it.
    const float length = curve.Length();
    curve.ClearDistance();
    EXPECT_TRUE(curve.Distance().empty());
    EXPECT_EQ(curve.Length(), length);
}

// A curve is measured when its length or table is first asked for: the
// answers are bit for bit those of a curve measured at once, also for a copy
// taken before, and a table dropped before any query still leaves the length.
TEST(BezierCurve3DTest, AMeasureOnFirstUseEqualsOneAtOnce) {
    const Vector3 p0{0, 0, 0}, p1{0, 1, 5.5f}, p2{4.5f, 2, 10}, p3{10, 0, 10};
    BezierCurve3D atOnce(p0, p1, p2, p3);
    atOnce.CalculateLength();
    const BezierCurve3D later(p0, p1, p2, p3);
    // The copy is taken before `later` is asked for anything, so it has to measure itself.
    const BezierCurve3D copy = later;
    // `later` is asked for its table first and `copy` for its length first, so either query may be
    // the one that triggers the measuring.
    EXPECT_EQ(later.Distance(), atOnce.Distance());
    EXPECT_EQ(later.Length(), atOnce.Length());
    EXPECT_EQ(copy.Length(), atOnce.Length());
    EXPECT_EQ(copy.Distance(), atOnce.Distance());
    BezierCurve3D dropped(p0, p1, p2, p3);
    dropped.ClearDistance();
    // Asking for a dropped table doesn't build it again, while the length below is still worked
    // out from the control points.
    EXPECT_TRUE(dropped.Distance().empty());
    EXPECT_EQ(dropped.Length(), atOnce.Length());
    // A curve without control points has an empty table, not 1001 zeros as the one-point curve
    // has.
    const BezierCurve3D none;
    EXPECT_TRUE(none.Distance().empty());
    EXPECT_EQ(none.Length(), 0);
}

class TurnTest : public EnemyTest {};

// A point at the origin entered from posIn and left towards posOut.
TEST_F(TurnTest, DefaultTurnsFollowTheAngle) {
    struct Case {
        const char* name;
        Vector3 posIn, posOut;
        float p0, p1;
        float multiplier;
    };
    // The outer distance p0 and the inner distance p1 grow with the angle turned: 4 and 1 at 0
    // degrees, 15 and 5 at 180. The right angle lies halfway, (4 + 15) / 2 = 9.5 and (1 + 5) / 2 =
    // 3. The tiny z in the reversal keeps the two legs from being exactly opposite.
    const std::vector<Case> cases = {
        {"straight on", {-20, 0, 0}, {20, 0, 0}, 4, 1, 5},
        {"right angle", {-20, 0, 0}, {0, 0, 20}, 9.5f, 3, 5},
        {"reversal", {-20, 0, 0}, {-20, 0, 0.0001f}, 15, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& route = Make<NavPointRoute>("route");
        auto& point = Make<NavPoint>("point");
        point.navPointRoute = &route;
        const auto turn = point.CreateTurnData(c.posIn, c.posOut);
        // A default turn is symmetric: the entry pair distP0 and distP1 equals the exit pair
        // distP3 and distP2. That is also why the first half below is half of the curve's length.
        EXPECT_NEAR(turn->distP0, c.p0, 1e-3f);
        EXPECT_NEAR(turn->distP3, c.p0, 1e-3f);
        EXPECT_NEAR(turn->distP1, c.p1, 1e-3f);
        EXPECT_NEAR(turn->distP2, c.p1, 1e-3f);
        EXPECT_EQ(turn->turnSpeedMuliplier, c.multiplier);
        ASSERT_TRUE(turn->bezierCurve);
        EXPECT_NEAR(turn->DistFirstHalf() + turn->DistSecondHalf(), turn->bezierCurve->Length(), 1e-3f);
        EXPECT_NEAR(turn->DistFirstHalf(), turn->bezierCurve->Length() / 2, 1e-3f);
    }
}

// The speed curve has three keys: 0 at both ends and 1 at the apex. The point has no route here,
// so a turn can be created without one.
TEST_F(TurnTest, SpeedCurvePeaksAtTheApexAndNeverAtNaN) {
    auto& point = Make<NavPoint>("point");
    struct Case {
        const char* name;
        Vector3 posIn, posOut;
        float apex;
    };
    // The turns are symmetric, so the apex falls at 0.5. On a straight turn the handles are
    // collinear and have no single crossing point, which is where a division by zero could yield
    // NaN.
    const std::vector<Case> cases = {
        {"right angle: on the bisector", {-20, 0, 0}, {0, 0, 20}, 0.5f},
        {"straight: collinear handles", {-20, 0, 0}, {20, 0, 0}, 0.5f},
        {"legs along the z axis", {0, 0, -20}, {0, 0, 20}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto turn = point.CreateTurnData(c.posIn, c.posOut);
        ASSERT_TRUE(turn->speedCurve);
        const auto keys = turn->speedCurve->keys();
        ASSERT_EQ(keys.size(), 3u);
        // A NaN fails this check too, since no comparison with it holds.
        EXPECT_NEAR(keys[1].time, c.apex, 1e-3f);
        EXPECT_EQ(keys[1].value, 1);
        EXPECT_EQ(turn->speedCurve->Evaluate(0), 0);
        EXPECT_EQ(turn->speedCurve->Evaluate(1), 0);
    }
}

// Turns are stored in one row per previous point with one entry per next point: here one row of
// two.
TEST_F(TurnTest, CheckingKeepsStoredTurnsAndGrowsDeathSides) {
    auto& in = Make<NavPoint>("in", {-10, 0, 0});
    auto& point = Make<NavPoint>("point");
    auto& a = Make<NavPoint>("a", {10, 0, 0});
    auto& b = Make<NavPoint>("b", {0, 0, 10});
    point.previousPoints = {&in};
    point.nextPoints = {&a, &b};
    point.CheckData();
    ASSERT_EQ(point.turnDataArray.size(), 1u);
    ASSERT_EQ(point.turnDataArray[0].data.size(), 2u);
    // The turn is held and marked with 42, so a second CheckData that replaced it with a fresh
    // default would show.
    const auto kept = point.turnDataArray[0].data[0];
    kept->turnSpeedMuliplier = 42;
    point.CheckData();
    EXPECT_EQ(point.turnDataArray[0].data[0], kept);
    EXPECT_EQ(kept->turnSpeedMuliplier, 42);

    point.deathSides = {Point::DeathSide::Left, Point::DeathSide::Right};
    auto& c = Make<NavPoint>("c", {0, 0, -10});
    point.nextPoints.push_back(&c);
    // With a third next point the two sides already set stay as they are, and the new entry is
    // filled with Both.
    point.CheckDeathSide();
    EXPECT_EQ(point.deathSides,
              (std::vector{Point::DeathSide::Left, Point::DeathSide::Right, Point::DeathSide::Both}));
    // One next point is left against three sides, so code that walks both lists can't assume equal
    // sizes.
    point.nextPoints.pop_back();
    point.nextPoints.pop_back();
    point.CheckDeathSide();
    EXPECT_EQ(point.deathSides.size(), 3u) << "death sides never shrink";
}

// Adding an element already present and removing one that is absent both leave the array
// unchanged, so callers needn't check first.
TEST_F(TurnTest, ArrayHelpersNeverHoldAnElementTwice) {
    auto& a = Make<NavPoint>("a");
    auto& b = Make<NavPoint>("b");
    std::vector<engine::Ref<Point>> array;
    NavPointHelper::AddElelmentToArray(array, &a);
    NavPointHelper::AddElelmentToArray(array, &a);
    NavPointHelper::AddElelmentToArray(array, &b);
    EXPECT_EQ(array.size(), 2u);
    NavPointHelper::RemoveElelmentFromArray(array, &a);
    NavPointHelper::RemoveElelmentFromArray(array, &a);
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0].Get(), &b);
}

class PrepareRouteTest : public EnemyTest {
protected:
    // start -> p -> n -> end along the x axis, n at `distance` from p; the
    // turns of p and n are set to the given facing legs before preparation.
    struct Chain {
        NavPoint* p;
        NavPoint* n;
    };
    // No previousPoints are set by hand. SetPoints therefore runs before CheckData, which makes
    // its rows from the previous points; only then do the turns exist whose distances are
    // overwritten. Start and end lie 1 off the x axis, so neither turn is exactly straight.
    Chain MakeChain(NavPointRoute& route, float distance, float exitOfP, float entryOfN) {
        auto& start = Make<NavPoint>("start", {-30, 0, 1});
        auto& p = Make<NavPoint>("p", {0, 0, 0});
        auto& n = Make<NavPoint>("n", {distance, 0, 0});
        auto& end = Make<NavPoint>("end", {distance + 30, 0, 1});
        for (NavPoint* point : {&start, &p, &n, &end}) point->navPointRoute = &route;
        start.nextPoints = {&p};
        p.nextPoints = {&n};
        n.nextPoints = {&end};
        route.points = {&start, &p, &n, &end};
        route.SetPoints();
        p.CheckData();
        n.CheckData();
        // These two distances share the segment between p and n: distP3 is how far p's turn
        // reaches towards n, distP0 how far before n its turn begins.
        p.turnDataArray[0].data[0]->distP3 = exitOfP;
        n.turnDataArray[0].data[0]->distP0 = entryOfN;
        return {&p, &n};
    }
};

TEST_F(PrepareRouteTest, OverlappingTurnsAreSpaced) {
    struct Case {
        const char* name;
        float distance, exitOfP, entryOfN;
        float expectedExit, expectedEntry;
    };
    const std::vector<Case> cases = {
        {"8 + 8 over 10", 10, 8, 8, 4.95f, 4.95f},
        {"8 + 2 over 6", 6, 8, 2, 4.752f, 1.188f},
        {"exactly the distance: unchanged", 10, 6, 4, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& route = Make<NavPointRoute>("route");
        const Chain chain = MakeChain(route, c.distance, c.exitOfP, c.entryOfN);
        route.PrepareRoute();
        const auto& exit = *chain.p->turnDataArray[0].data[0];
        const auto& entry = *chain.n->turnDataArray[0].data[0];
        EXPECT_NEAR(exit.distP3, c.expectedExit, 1e-4f);
        EXPECT_NEAR(entry.distP0, c.expectedEntry, 1e-4f);
        // The curves were rebuilt from the new distances.
        EXPECT_NEAR(exit.bezierCurve->GetPoint(1).x, c.expectedExit, 1e-3f);
        // n's turn starts before n, so its first point lies at the distance less the entry: 6 -
        // 1.188 = 4.812 in the second case.
        EXPECT_NEAR(entry.bezierCurve->GetPoint(0).x, c.distance - c.expectedEntry, 1e-3f);
    }
}

// Just the forward links are given, and neither SetPoints nor CheckData is called: PrepareRoute
// alone must fill in the way back and create the turns.
TEST_F(PrepareRouteTest, LinksAreCompletedAndMissingTurnsCreated) {
    auto& route = Make<NavPointRoute>("route");
    auto& a = Make<NavPoint>("a", {0, 0, 0});
    auto& b = Make<NavPoint>("b", {20, 0, 0});
    auto& c = Make<NavPoint>("c", {20, 0, 20});
    auto& attack = Make<AttackPoint>("attack", {40, 0, 0});
    a.nextPoints = {&b};
    b.nextPoints = {&c};
    b.attackPoints = {&attack};
    route.points = {&a, &b, &c};
    route.attackPoints = {&attack};
    route.PrepareRoute();
    ASSERT_EQ(b.previousPoints.size(), 1u);
    EXPECT_EQ(b.previousPoints[0].Get(), &a);
    ASSERT_EQ(attack.navPoints.size(), 1u);
    EXPECT_EQ(attack.navPoints[0].Get(), &b);
    ASSERT_EQ(b.turnDataArray.size(), 1u);
    // b is entered along x and left along z, the 90 degree case of the default turns. The segment
    // from a is 20 long and a has no turn of its own, so 9.5 isn't cut down.
    EXPECT_NEAR(b.turnDataArray[0].data[0]->distP0, 9.5f, 1e-3f) << "a right angle";
    ASSERT_EQ(b.attackTurnData.size(), 1u);
    ASSERT_EQ(b.attackTurnData[0].data.size(), 1u);
    EXPECT_NEAR(b.attackTurnData[0].data[0]->distP0, 4, 1e-3f) << "straight on to the attack point";
    EXPECT_TRUE(a.attackTurnData.empty());
    EXPECT_TRUE(a.turnDataArray.empty()) << "no previous point, no turn";
    // The second run finds a already among b's previous points and mustn't append it again.
    route.PrepareRoute();
    EXPECT_EQ(b.previousPoints.size(), 1u) << "preparing twice adds nothing";
}

// The spacing rule for nav points holds between attack points too: 4 + 3 exceeds the 5 between
// first and second, so both are scaled down.
TEST_F(PrepareRouteTest, ChainedAttackPointsLimitTheirSharedSegment) {
    auto& route = Make<NavPointRoute>("route");
    auto& walk = Make<NavPoint>("walk", {-30, 0, 0});
    auto& first = Make<AttackPoint>("first", {0, 0, 0});
    auto& second = Make<AttackPoint>("second", {5, 0, 0});
    auto& last = Make<AttackPoint>("last", {35, 0, 3});
    walk.attackPoints = {&first};
    first.nextPoints = {&second};
    second.nextPoints = {&last};
    route.points = {&walk};
    route.attackPoints = {&first, &second, &last};
    route.SetPoints();
    first.CheckData();
    second.CheckData();
    // The first attack point is reached from a walking point, the second from another attack
    // point; either kind of predecessor gives a row.
    ASSERT_EQ(first.turnDataArray.size(), 1u) << "one row per nav point";
    ASSERT_EQ(second.turnDataArray.size(), 1u) << "one row per previous attack point";
    // Set after CheckData has created the turns and before PrepareRoute, which keeps stored turns
    // and adjusts these values.
    first.turnDataArray[0].data[0]->distP3 = 4;
    second.turnDataArray[0].data[0]->distP0 = 3;
    route.PrepareRoute();
    EXPECT_NEAR(first.turnDataArray[0].data[0]->distP3, 5 * 4.0f / 7 * 0.99f, 1e-4f);
    EXPECT_NEAR(second.turnDataArray[0].data[0]->distP0, 5 * 3.0f / 7 * 0.99f, 1e-4f);
    // The same results as plain numbers, so that a slip in the formula above can't go unnoticed.
    EXPECT_NEAR(first.turnDataArray[0].data[0]->distP3, 2.829f, 1e-3f);
    EXPECT_NEAR(second.turnDataArray[0].data[0]->distP0, 2.121f, 1e-3f);
}

TEST_F(PrepareRouteTest, NavPointPositionsByIndex) {
    auto& route = Make<NavPointRoute>("route");
    // A position away from the origin, so that a found point differs from the zero vector that an
    // index past the end or below 0 gives.
    auto& a = Make<NavPoint>("a", {1, 2, 3});
    route.points = {&a};
    EXPECT_EQ(route.GetNavPointPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(route.GetNavPointPosition(1), Vector3::zero());
    EXPECT_EQ(route.GetNavPointPosition(-1), Vector3::zero());
}

}  // namespace
}  // namespace enemytest
