// Listing an alerted enemy's candidate routes on small graphs: escape routes
// end at dead ends, attack routes at the last attack point of a chain, and
// loops end because no point may occur more than three times.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
using RouteData = GroundNavPointEnemyController::RouteData;

// A graph written as text: "AB" links A to B; "A*P" gives nav point A the attack point P.
// Lower-case names are idle nav points, upper-case names not; names from P on are attack points.
struct GraphCase {
    const char* name;
    // The order matters: links are made one by one, and a point's next points are tried in the
    // order they were added, which sets the order of the expected routes.
    std::vector<const char*> links;
    TypesOfEnemies type;
    std::vector<std::string> expected;  // each route as its point names
};

class AlertRouteEnumerationTest : public EnemyTest {
protected:
    // Creates a point the first time its letter is used and returns the same one afterwards, so
    // links can name points in any order.
    Point* PointNamed(char name) {
        auto found = points.find(name);
        if (found != points.end()) return found->second;
        // Places follow from how many points exist already: the first is at (0, 0, 0), the second
        // at (10, 0, 10), the third at (20, 0, 0). The x value grows with each, so no two points
        // share a place.
        const Vector3 at{static_cast<float>(points.size()) * 10, 0,
                         static_cast<float>(points.size() % 2) * 10};
        Point* point = nullptr;
        // The range ends at W, which leaves X, the start letter of these graphs, an ordinary nav
        // point.
        if (name >= 'P' && name <= 'W') {
            point = &Make<AttackPoint>(std::string(1, name), at);
        } else {
            auto& navPoint = Make<NavPoint>(std::string(1, name), at);
            navPoint.idle = name >= 'a' && name <= 'z';
            point = &navPoint;
        }
        // The two maps are filled together. Names() looks points up with at(), which throws if a
        // route holds a point that was not made here.
        points[name] = point;
        names[point] = name;
        return point;
    }

    void Link(const std::string& link) {
        if (link.size() == 3 && link[1] == '*') {
            // The letter before the star must name a nav point and the one after it an attack
            // point. With another letter the cast gives null, so a graph has to keep to that rule.
            auto* from = dynamic_cast<NavPoint*>(PointNamed(link[0]));
            from->attackPoints.emplace_back(dynamic_cast<AttackPoint*>(PointNamed(link[2])));
            return;
        }
        PointNamed(link[0])->nextPoints.emplace_back(PointNamed(link[1]));
    }

    // Puts the enemy on its current point with its next points already chosen, the state from
    // which GetAlertRoutes() starts. A next2 of 0 leaves the second next point unset.
    GroundNavPointEnemyController& EnemyAt(char current, char next1, char next2, TypesOfEnemies type) {
        TestEnemy enemy = MakeEnemy(PointNamed(current)->transform().position());
        enemy.controller->stats.type = type;
        enemy.controller->SetCurrentPoint(PointNamed(current));
        enemy.controller->SetNextPoint1(PointNamed(next1));
        if (next2) enemy.controller->SetNextPoint2(PointNamed(next2));
        return *enemy.controller;
    }

    std::vector<std::string> Names(const std::vector<RouteData>& routes) {
        std::vector<std::string> out;
        for (const RouteData& route : routes) {
            std::string text;
            for (Point* point : route.pointList) text += names.at(point);
            out.push_back(text);
        }
        return out;
    }

    std::map<char, Point*> points;
    std::map<const Point*, char> names;
};

TEST_F(AlertRouteEnumerationTest, RoutesOfSmallGraphs) {
    // In the loop case B leads on to D and back to A. Going round gives XABD, XABABD and XABABABD,
    // where A and B each occur three times; another round would need a fourth A, so the listing
    // ends. In the idle case a leads to idle b and to C, and just the way over C is kept, while a
    // point with nothing but idle next points keeps them all.
    const std::vector<GraphCase> cases = {
        {"a dead end gives one route", {"XA"}, TypesOfEnemies::Prey, {"XA"}},
        {"branches in next-point order", {"XA", "AB", "AC"}, TypesOfEnemies::Prey, {"XAB", "XAC"}},
        {"a loop stops at three occurrences",
         {"XA", "AB", "BD", "BA"},
         TypesOfEnemies::Prey,
         {"XABD", "XABABD", "XABABABD"}},
        {"from an idle point only off the calm network", {"Xa", "ab", "aC"}, TypesOfEnemies::Prey, {"XaC"}},
        {"from an idle point with only idle next points all of them",
         {"Xa", "ab", "ac"},
         TypesOfEnemies::Prey,
         {"Xab", "Xac"}},
        {"a predator goes only into the attack points", {"XA", "AB", "A*P"}, TypesOfEnemies::Hunter, {"XAP"}},
        {"a predator follows chained attack points",
         {"XA", "AB", "B*P", "PQ", "PR"},
         TypesOfEnemies::Hunter,
         {"XABPQ", "XABPR"}},
        {"a predator without a reachable attack point has none", {"XA", "AB"}, TypesOfEnemies::Hunter, {}},
        {"a prey ignores attack points", {"XA", "AB", "A*P"}, TypesOfEnemies::Prey, {"XAB"}},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The letters are used again in each case, so both maps must be emptied or a graph would
        // grow onto the points of the one before.
        points.clear();
        names.clear();
        for (const char* link : c.links) Link(link);
        // The second letter of the first link is the enemy's next point: A for "XA", a for "Xa".
        // The first link of a case must therefore start at X.
        auto& enemy = EnemyAt('X', c.links.front()[1], 0, c.type);
        const std::vector<std::string> routes = Names(enemy.GetAlertRoutes());
        EXPECT_EQ(routes, c.expected);
        for (const std::string& route : routes) {
            for (char name : route) EXPECT_LE(std::count(route.begin(), route.end(), name), 3) << route;
        }
    }
}

TEST_F(AlertRouteEnumerationTest, AStartPointThatIsNoNavPointGivesNoRoute) {
    // The next point P is an attack point, and the listing starts from a nav point, so even a
    // hunter gets no route here. A next point of null must end the same way, without a crash.
    Link("XP");
    EXPECT_TRUE(EnemyAt('X', 'P', 0, TypesOfEnemies::Hunter).GetAlertRoutes().empty());
    auto& none = EnemyAt('X', 'P', 0, TypesOfEnemies::Prey);
    none.SetNextPoint1(nullptr);
    EXPECT_TRUE(none.GetAlertRoutes().empty());
}

// The freelance predator looks for attack routes along the chain of first
// next points; a chain that loops must still end.
TEST_F(AlertRouteEnumerationTest, TheFreelanceWalkEndsOnALoopOfFirstNextPoints) {
    // The first next points run A, B, A, B without end, and the attack point hangs on B. The
    // shortest way, XABP, has to come first; longer ones may follow as long as they end at P and
    // keep to three occurrences.
    for (const char* link : {"XA", "AB", "BA", "B*P"}) Link(link);
    const std::vector<std::string> routes =
        Names(EnemyAt('X', 'A', 0, TypesOfEnemies::Hunter).GetFreelanceAlertRoutes());
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front(), "XABP");
    for (const std::string& route : routes) {
        EXPECT_EQ(route.back(), 'P') << route;
        for (char name : route) EXPECT_LE(std::count(route.begin(), route.end(), name), 3) << route;
    }
}

TEST_F(AlertRouteEnumerationTest, TheFreelanceRoutesBranchOffAlongTheChain) {
    // The chain is A, B, C, with P on A and Q on C. The way to Q is listed twice, and the doubled
    // entry is part of the expected result: the list is not cleared of duplicates, so its size is
    // not the number of different routes.
    for (const char* link : {"XA", "AB", "BC", "A*P", "C*Q"}) Link(link);
    EXPECT_EQ(Names(EnemyAt('X', 'A', 0, TypesOfEnemies::Hunter).GetFreelanceAlertRoutes()),
              (std::vector<std::string>{"XAP", "XABCQ", "XABCQ"}));
}

// Routes on a prepared route with turns: A(0,0) > B(0,30) > C(30,30) > D(30,60), B > E(-30,30).
class AlertRouteFilterTest : public EnemyTest {
protected:
    AlertRouteFilterTest() {
        route = &Make<NavPointRoute>("route");
        a = Add({0, 0, 0});
        b = Add({0, 0, 30});
        c = Add({30, 0, 30});
        d = Add({30, 0, 60});
        e = Add({-30, 0, 30});
        // C is linked to B before E, so the route over C is listed ahead of the one over E. The
        // tests below rely on this when they look at the front of the list.
        a->nextPoints.emplace_back(b);
        b->nextPoints.emplace_back(c);
        b->nextPoints.emplace_back(e);
        c->nextPoints.emplace_back(d);
        // Runs once all points are added and linked. The turns that the tests fetch with
        // GetTurnData depend on which points follow each other.
        route->PrepareRoute();
    }
    NavPoint* Add(Vector3 position) {
        auto& point = Make<NavPoint>("point", position);
        point.navPointRoute = route;
        route->points.emplace_back(&point);
        return &point;
    }
    // The points are the same for any position: on the way from A to B, with the turn to C chosen.
    // What the tests vary is how far along that leg the enemy stands.
    GroundNavPointEnemyController& EnemyAt(Vector3 position) {
        TestEnemy enemy = MakeEnemy(position);
        enemy.controller->SetCurrentPoint(a);
        enemy.controller->SetNextPoint1(b);
        enemy.controller->SetNextPoint2(c);
        return *enemy.controller;
    }

    NavPointRoute* route = nullptr;
    NavPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

TEST_F(AlertRouteFilterTest, RoutesWhoseFirstTurnHasBegunAreListedAgainAfterIt) {
    const Point::TurnHandle turn = NavPointEnemyController::GetTurnData(a, b, c);
    ASSERT_TRUE(turn && turn->bezierCurve);
    // Taken from the curve itself, so the cases stay right on both sides of the turn's start if
    // the turn's size changes.
    const float turnStart = turn->bezierCurve->p0.z;
    struct Case {
        const char* name;
        float z;
        size_t routes;
    };
    // Two routes exist, A B C D and A B E. Once the enemy is past the start of the curve to C it
    // can no longer turn off to E, so just the first remains.
    for (const Case& k : {Case{"well before the turn every route", 0, 2},
                          Case{"just before the turn's start every route", turnStart - 0.1f, 2},
                          Case{"inside the turn only those after the next turn", turnStart + 1, 1}}) {
        SCOPED_TRACE(k.name);
        const auto routes = EnemyAt({0, 0, k.z}).GetAlertRoutes();
        ASSERT_EQ(routes.size(), k.routes);
        EXPECT_EQ(routes.front().pointList, (std::vector<Point*>{a, b, c, d}));
    }
}

TEST_F(AlertRouteFilterTest, ATurningEnemyKeepsItsTurnAndGetsEveryRouteUnfiltered) {
    auto& enemy = EnemyAt({0, 0, 29});
    // The flag decides here, not the position: an enemy in its turn is bound to C as its second
    // next point, so the route over E is not offered.
    enemy.isTurning = true;
    enemy.SetNextPoint1(b);
    enemy.SetNextPoint2(c);
    const auto routes = enemy.GetAlertRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes.front().pointList, (std::vector<Point*>{a, b, c, d}));
}

TEST_F(AlertRouteFilterTest, AnAlertOfAStandingEnemyStartsAtOnceAndTheRouteRunsOut) {
    auto& enemy = EnemyAt({0, 0, 0});
    // The 5 s reaction would hold back an enemy on the move. This one stands, so the alert must
    // take effect within the call.
    enemy.Alert({a, b, c}, 5, 0);
    EXPECT_TRUE(enemy.isAlerted()) << "no reaction time while standing";
    EXPECT_EQ(enemy.CurrentPoint(), a);
    EXPECT_EQ(enemy.NextPoint1(), b);
    EXPECT_EQ(enemy.NextPoint2(), c);
    EXPECT_EQ(enemy.CurrentAlertState(), GroundNavPointEnemyController::AlertState::LookAround)
        << "already at a stand, it looks around at once";
    // Moves the points up by one: B becomes current and C next. The route A B C has nothing after
    // C, so the second next point becomes null.
    enemy.UpdatePoints();
    EXPECT_EQ(enemy.CurrentPoint(), b);
    EXPECT_EQ(enemy.NextPoint1(), c);
    EXPECT_EQ(enemy.NextPoint2(), nullptr) << "the last point of the route leaves no point after it";
}

}  // namespace
}  // namespace enemytest
