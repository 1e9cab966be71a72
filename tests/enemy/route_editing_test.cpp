// The operations a route author edits a route with: removing points and
// links where the graph allows it, grounding, turning the direction round,
// default turns, and the small route-side types.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/attack_slot.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_helper.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/quad_spawn.h"
#include "game/enemy/route.h"
#include "game/enemy/underwater_route.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;

// A -> B -> C -> E and A -> D -> C: C is reached two ways, everything else one.
class RouteEditingTest : public EnemyTest {
protected:
    // The order of the links fixes the indexes used throughout: A's next points are B (0) and D
    // (1), and C's previous points are B (0) and D (1). All links must exist before the last two
    // calls, because the tests index the turn tables and death sides straight afterwards.
    RouteEditingTest() {
        route = &Make<NavPointRoute>("route");
        a = &AddPoint({0, 0, 0});
        b = &AddPoint({10, 0, -5});
        c = &AddPoint({20, 0, 0});
        d = &AddPoint({10, 0, 8});
        e = &AddPoint({40, 0, 0});
        a->AddNextPoint(*b);
        a->AddNextPoint(*d);
        b->AddNextPoint(*c);
        d->AddNextPoint(*c);
        c->AddNextPoint(*e);
        route->PrepareRoute();
        route->CheckDeathSide();
    }

    // Adds the point without any link. The shared AddRoutePoint would chain each point to the one
    // before it, and this graph has a fork.
    NavPoint& AddPoint(Vector3 position) {
        auto& point = Make<NavPoint>("point", position);
        point.idle = true;
        point.navPointRoute = route;
        route->AddNavPoint(point);
        return point;
    }

    [[nodiscard]] bool InRoute(const NavPoint* point) const {
        return std::find(route->points.begin(), route->points.end(), point) != route->points.end();
    }

    // Every stored turn of `point` starts on the leg from the previous point of its row.
    static void ExpectTurnsOnTheirLegs(const Point& point) {
        // A turn table has one row per previous point and one entry per next point, so C has two
        // rows of one entry. The sizes are fatal checks because the loop uses one index for both
        // lists.
        ASSERT_EQ(point.turnDataArray.size(), point.previousPoints.size());
        const Vector3 here = point.transform().position();
        for (size_t i = 0; i < point.previousPoints.size(); ++i) {
            const Vector3 from = point.previousPoints[i]->transform().position();
            ASSERT_EQ(point.turnDataArray[i].data.size(), point.nextPoints.size());
            for (const Point::TurnHandle& turn : point.turnDataArray[i].data) {
                ASSERT_TRUE(turn && turn->bezierCurve);
                // The turn begins distP0 before the point on the incoming leg. For the leg from D
                // (10, 0, 8) to C (20, 0, 0) and a distP0 of 2 that is about (18.44, 0, 1.25). A
                // turn stored in B's row would start on the other side of z = 0 and fail.
                const Vector3 start = here - (here - from).normalized() * turn->distP0;
                EXPECT_NEAR(Vector3::Distance(turn->bezierCurve->GetPoint(0), start), 0, 1e-3f);
                EXPECT_GT(turn->bezierCurve->Length(), 0);
            }
        }
    }

    NavPointRoute* route = nullptr;
    NavPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

// A point may go when each of its next points has another way in. B qualifies because C also lists
// D as previous. C does not, because E lists only C. E has no next points, so nothing can be cut
// off.
TEST_F(RouteEditingTest, RemovableWhereEveryNextPointStaysReachable) {
    struct Case {
        const char* name;
        NavPoint* point;
        bool removable;
    };
    const std::vector<Case> cases = {
        {"start, its next points reached only from it", a, false},
        {"one of the two ways into C", b, true},
        {"the only way into E", c, false},
        {"the end", e, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.point->IsRemovable(), test.removable);
        EXPECT_EQ(test.point->BrakeConnectionAvailable(), test.removable);
    }
    auto& attack = Make<AttackPoint>("attack");
    // The two questions part here: an attack link blocks removal of the point, but has no say in
    // whether its connections may be broken.
    e->AddAttackPoint(attack);
    EXPECT_FALSE(e->IsRemovable()) << "an attack link would be left hanging";
    EXPECT_TRUE(e->BrakeConnectionAvailable());
}

TEST_F(RouteEditingTest, RemovingAPointKeepsEveryOtherTurnWithItsLink) {
    // Row 1 of C is the turn entered from D. Once B's row 0 is gone it must move up to row 0.
    // Dropping the last row instead would leave B's turn serving the leg from D.
    const Point::TurnHandle fromD = c->turnDataArray[1].data[0];
    // Death sides run parallel to the next points. Removing B takes entry 0 from A, so D's side
    // moves from 1 to 0, while C's single entry, towards E, is not affected.
    c->deathSides[0] = Point::DeathSide::Left;
    a->deathSides[1] = Point::DeathSide::Right;  // towards D
    // The reference is taken before the removal so that it can report the destruction. The plain
    // pointer cannot tell.
    const engine::Ref<NavPoint> removed(b);

    b->Remove();

    EXPECT_FALSE(removed) << "destroyed at once";
    EXPECT_FALSE(InRoute(b));
    EXPECT_EQ(route->points.size(), 4u);
    ASSERT_EQ(a->nextPoints.size(), 1u);
    EXPECT_EQ(a->nextPoints[0], d);
    EXPECT_EQ(a->deathSides, std::vector{Point::DeathSide::Right}) << "D's side stays with D";
    ASSERT_EQ(c->previousPoints.size(), 1u);
    EXPECT_EQ(c->previousPoints[0], d);
    ASSERT_EQ(c->turnDataArray.size(), 1u);
    EXPECT_EQ(c->turnDataArray[0].data[0], fromD) << "the turn entered from D is kept, not B's";
    EXPECT_EQ(c->deathSides, std::vector{Point::DeathSide::Left});

    // Preparing the route again must leave the kept turns matching their legs, which the index
    // checks above cannot show.
    route->PrepareRoute();
    ExpectTurnsOnTheirLegs(*c);
    ExpectTurnsOnTheirLegs(*d);
}

TEST_F(RouteEditingTest, APointThatIsNotRemovableIsLeftAsItIs) {
    for (NavPoint* point : {a, c}) {
        point->Remove();
        EXPECT_TRUE(InRoute(point));
    }
    // Both ends of the links are counted, so a removal that gave up halfway, with one side already
    // unlinked, would show.
    EXPECT_EQ(a->nextPoints.size(), 2u);
    EXPECT_EQ(b->previousPoints.size(), 1u);
    EXPECT_EQ(c->nextPoints.size(), 1u);
    EXPECT_EQ(e->previousPoints.size(), 1u);
    EXPECT_EQ(route->points.size(), 5u);
}

TEST_F(RouteEditingTest, BrokenConnectionTakesItsTurnsAlong) {
    // Row 0 of C belongs to B and has to survive. D's table is a single row, from A, with a single
    // entry, towards C, so losing that link empties the row.
    const Point::TurnHandle fromB = c->turnDataArray[0].data[0];
    ASSERT_TRUE(d->BrakeConnectionAvailable());

    d->RemoveConnection(*c);

    EXPECT_TRUE(d->nextPoints.empty());
    EXPECT_TRUE(d->turnDataArray.empty()) << "rows left empty are dropped";
    EXPECT_TRUE(d->deathSides.empty());
    ASSERT_EQ(c->previousPoints.size(), 1u);
    EXPECT_EQ(c->previousPoints[0], b);
    ASSERT_EQ(c->turnDataArray.size(), 1u);
    EXPECT_EQ(c->turnDataArray[0].data[0], fromB);
    EXPECT_TRUE(InRoute(d)) << "only the link goes";

    route->PrepareRoute();
    EXPECT_TRUE(d->nextPoints.empty()) << "the preparation does not bring the link back";
    ExpectTurnsOnTheirLegs(*c);
}

TEST_F(RouteEditingTest, RemovingANextPointLeftUnreachableRemovesIt) {
    const engine::Ref<NavPoint> removed(d);
    // A has two next points, so the valid indexes are 0 and 1. One index past the end and one
    // negative index are tried.
    a->RemoveNextPoint(7);
    a->RemoveNextPoint(-1);
    EXPECT_EQ(a->nextPoints.size(), 2u) << "an index outside the links changes nothing";

    // A is the only way into D, so without this link D is unreachable. It can be removed as a
    // whole because C is still entered from B.
    a->RemoveNextPoint(1);  // D

    EXPECT_FALSE(removed);
    EXPECT_FALSE(InRoute(d));
    ASSERT_EQ(a->nextPoints.size(), 1u);
    EXPECT_EQ(a->nextPoints[0], b);
    EXPECT_EQ(c->previousPoints.size(), 1u);

    // B would become unreachable as well, but it is not removable while it alone leads to C. The
    // call therefore changes nothing, and even the link from A stays.
    a->RemoveNextPoint(0);  // B is now the only way into C
    EXPECT_EQ(a->nextPoints.size(), 1u);
    EXPECT_TRUE(InRoute(b));

    route->PrepareRoute();
    for (const Point* point : {b, c}) ExpectTurnsOnTheirLegs(*point);
}

TEST_F(RouteEditingTest, PointsAreGroundedOnTheTerrain) {
    // The square reaches 100 units from the origin in x and z, which covers each case but the one
    // at x = 400.
    MakeTerrain(2, 100);
    auto& attack = Make<AttackPoint>("attack", {30, 1, 5});
    route->AddAttackPoint(attack);
    // The attack point is both listed in the route and linked to C. Grounding has to reach it as
    // well as the walking points.
    c->AddAttackPoint(attack);
    struct Case {
        const char* name;
        Point* point;
        Vector3 start;
        float height;
    };
    // The search starts 100 above the point and the result is lifted by 0.01. B at -3 is searched
    // from 97, meets the terrain at 2 and ends at 2.01. E at 1 starts from 101, meets nothing and
    // keeps that height, giving 101.01.
    const std::vector<Case> cases = {
        {"above the terrain", a, {0, 9, 0}, 2.01f},
        {"below it, found from above", b, {10, -3, -5}, 2.01f},
        {"attack point", &attack, {30, 1, 5}, 2.01f},
        {"over no terrain: the raised start point", e, {400, 1, 0}, 101.01f},
    };
    for (const Case& test : cases) test.point->transform().SetPosition(test.start);
    route->SetToGroundLevel();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Vector3 grounded = test.point->transform().position();
        EXPECT_NEAR(grounded.y, test.height, 1e-3f);
        // Exact equality is intended: grounding may change the height only.
        EXPECT_EQ(grounded.x, test.start.x);
        EXPECT_EQ(grounded.z, test.start.z);
    }
}

TEST_F(RouteEditingTest, ChangingDirectionSwapsTheLinks) {
    const Point::TurnHandle turn = c->turnDataArray[0].data[0];
    // Turns references into plain pointers in stored order, so the comparisons below check the
    // order of the links and not just which ones exist.
    const auto links = [](const std::vector<engine::Ref<Point>>& refs) {
        std::vector<const Point*> found;
        for (const engine::Ref<Point>& ref : refs) found.push_back(ref.Get());
        return found;
    };
    using Links = std::vector<const Point*>;

    // With every point idle, C's previous B, D and next E change places, and A turns from the
    // start into an end entered from B and D.
    route->ChangeDirection(false);
    EXPECT_EQ(links(c->previousPoints), Links{e});
    EXPECT_EQ(links(c->nextPoints), (Links{b, d}));
    EXPECT_EQ(links(a->previousPoints), (Links{b, d}));
    EXPECT_TRUE(a->nextPoints.empty());
    EXPECT_EQ(route->points.front(), e) << "the first and the last point swap";
    EXPECT_EQ(route->points.back(), a);
    EXPECT_EQ(c->turnDataArray[0].data[0], turn) << "turns are left as stored";

    route->ChangeDirection(false);
    EXPECT_EQ(links(c->previousPoints), (Links{b, d})) << "twice is the way it was";
    EXPECT_EQ(route->points.front(), a);

    d->idle = false;
    // With true, a link turns round only if both its ends are idle. The links A to D and D to C
    // therefore stay, while A to B, B to C and C to E are reversed. In C's previous points the
    // kept link D comes before the newly turned E.
    route->ChangeDirection(true);
    EXPECT_EQ(links(c->previousPoints), (Links{d, e})) << "D is not idle and keeps its side";
    EXPECT_EQ(links(c->nextPoints), Links{b});
    EXPECT_EQ(links(d->nextPoints), Links{c}) << "a point that is not idle is not changed";
    EXPECT_EQ(links(a->nextPoints), Links{d});
    EXPECT_EQ(links(a->previousPoints), Links{b});
    EXPECT_EQ(route->points.front(), a) << "the order stays";
}

TEST_F(RouteEditingTest, DefaultTurnsReplaceEditedOnes) {
    // B towards C and, added now, towards E.
    b->AddNextPoint(*e);
    // B now has one row, entered from A, with entry 0 towards C and entry 1 towards E.
    route->PrepareRoute();
    // 0.5 marks a turn as edited, so each step below shows which entries were built again and
    // which were left.
    for (const Point::TurnHandle& turn : b->turnDataArray[0].data) turn->distP0 = 0.5f;
    // The expected defaults are built separately from the same three positions, without storing
    // them in B's table.
    const float towardsC = b->CreateTurnData(a->transform().position(), c->transform().position())->distP0;
    const float towardsE = b->CreateTurnData(a->transform().position(), e->transform().position())->distP0;

    b->LoadDefaultValues(*d);  // not a next point of B
    EXPECT_EQ(b->turnDataArray[0].data[0]->distP0, 0.5f);

    // Only the entry towards the given next point is rebuilt. The one towards C must still carry
    // the mark.
    b->LoadDefaultValues(*e);
    EXPECT_EQ(b->turnDataArray[0].data[0]->distP0, 0.5f);
    EXPECT_NEAR(b->turnDataArray[0].data[1]->distP0, towardsE, 1e-4f);

    b->LoadDefault();
    EXPECT_NEAR(b->turnDataArray[0].data[0]->distP0, towardsC, 1e-4f);
    EXPECT_NEAR(b->turnDataArray[0].data[1]->distP0, towardsE, 1e-4f);

    a->LoadDefault();  // no previous points: nothing to build
    EXPECT_TRUE(a->turnDataArray.empty());
}

TEST_F(RouteEditingTest, ResetEmptiesTheRouteAndItsChildren) {
    // Only A and B become children of the route object. C is listed in the route but has no such
    // parent, so it shows that being listed is not enough to be destroyed.
    for (NavPoint* point : {a, b}) point->transform().SetParent(&route->transform());
    const engine::Ref<NavPoint> child(a), other(c);
    route->Reset();
    EXPECT_TRUE(route->points.empty());
    EXPECT_TRUE(route->attackPoints.empty());
    EXPECT_EQ(route->transform().childCount(), 0);
    EXPECT_FALSE(child);
    EXPECT_TRUE(other) << "only the route's own children go";
}

TEST_F(RouteEditingTest, ClearingAnArrayDestroysItsElements) {
    const engine::Ref<NavPoint> first(a), last(e);
    // The null entry stands in the middle so that E, behind it, proves the walk goes on past it.
    std::vector<engine::Ref<NavPoint>> array{a, nullptr, e};
    NavPointHelper::ClearArray(array);
    EXPECT_TRUE(array.empty());
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);
    EXPECT_TRUE(engine::Ref<NavPoint>(c)) << "an element not in the array stays";
}

// N -> A1 -> A2: an attack chain off a walking point.
class AttackEditingTest : public EnemyTest {
protected:
    // The start point gives the walking point a leg to turn from. Its attack turns are kept as one
    // row per previous point and one entry per attack point, so here one row with one entry. As in
    // the other fixture, all links come before the preparation.
    AttackEditingTest() {
        route = &Make<NavPointRoute>("route");
        start = &Make<NavPoint>("start", {-10, 0, 0});
        nav = &Make<NavPoint>("nav", {0, 0, 0});
        first = &Make<AttackPoint>("first", {10, 0, 5});
        second = &Make<AttackPoint>("second", {20, 0, 5});
        for (Point* point : std::vector<Point*>{start, nav, first, second}) point->navPointRoute = route;
        route->AddNavPoint(*start);
        route->AddNavPoint(*nav);
        route->AddAttackPoint(*first);
        route->AddAttackPoint(*second);
        start->AddNextPoint(*nav);
        nav->AddAttackPoint(*first);
        first->AddNextPoint(*second);
        route->PrepareRoute();
        route->CheckDeathSide();
    }

    NavPointRoute* route = nullptr;
    NavPoint *start = nullptr, *nav = nullptr;
    AttackPoint *first = nullptr, *second = nullptr;
};

TEST_F(AttackEditingTest, AttackPointsAreRemovedFromTheEndOfTheChain) {
    ASSERT_EQ(nav->attackTurnData.size(), 1u);
    ASSERT_EQ(nav->attackDeathSides.size(), 1u);
    EXPECT_FALSE(nav->IsRemovable());

    // The rule of the walking points holds here too: the first attack point stays while the second
    // has no other way in. Removal therefore works only from the end backwards, second and then
    // first.
    first->Remove();  // the only way into the second
    EXPECT_EQ(route->attackPoints.size(), 2u);
    EXPECT_EQ(nav->attackPoints.size(), 1u);

    second->Remove();
    EXPECT_EQ(route->attackPoints.size(), 1u);
    EXPECT_TRUE(first->nextPoints.empty());

    first->Remove();
    EXPECT_TRUE(route->attackPoints.empty());
    EXPECT_TRUE(nav->attackPoints.empty());
    // The row itself remains and only its entry goes, unlike the plain turn table, where a row
    // left empty is dropped.
    EXPECT_TRUE(nav->attackTurnData[0].data.empty());
    EXPECT_TRUE(nav->attackDeathSides.empty());
    EXPECT_TRUE(nav->IsRemovable());
    EXPECT_EQ(route->points.size(), 2u);
}

TEST_F(AttackEditingTest, AnUnlinkedAttackPointStaysWhileANavPointListsIt) {
    // The second attack point can now be reached in two ways, from the first one and straight from
    // the walking point.
    nav->AddAttackPoint(*second);
    route->PrepareRoute();
    route->CheckDeathSide();
    ASSERT_EQ(nav->attackTurnData.size(), 1u);
    // One previous point gives one row. Its entries follow the attack points: 0 towards the first,
    // 1 towards the second.
    ASSERT_EQ(nav->attackTurnData[0].data.size(), 2u);
    const Point::TurnHandle towardsFirst = nav->attackTurnData[0].data[0];
    nav->attackDeathSides[0] = Point::DeathSide::Left;
    ASSERT_EQ(second->turnDataArray.size(), 1u) << "a row per nav point";

    // Breaking a link normally removes a next point that nothing leads to any more. Here the
    // walking point still lists it, so only the link goes.
    first->RemoveNextPoint(0);
    EXPECT_TRUE(first->nextPoints.empty());
    EXPECT_EQ(route->attackPoints.size(), 2u) << "the nav point still leads to it";

    // The link is undone at both ends. Entry 1 leaves the walking point's row and side list, so
    // the turn and side of the first attack point keep index 0.
    nav->RemoveAttackConnection(*second);
    EXPECT_TRUE(second->navPoints.empty());
    ASSERT_EQ(nav->attackPoints.size(), 1u);
    EXPECT_EQ(nav->attackPoints[0], first);
    ASSERT_EQ(nav->attackTurnData[0].data.size(), 1u);
    EXPECT_EQ(nav->attackTurnData[0].data[0], towardsFirst) << "the other link keeps its turn";
    EXPECT_EQ(nav->attackDeathSides, std::vector{Point::DeathSide::Left});
    EXPECT_TRUE(second->turnDataArray.empty()) << "the row entered from the nav point goes with it";
}

TEST_F(AttackEditingTest, DefaultTurnsOfAnAttackPointAreEnteredFromItsNavPoints) {
    auto& other = Make<NavPoint>("other", {0, 0, 10});
    other.navPointRoute = route;
    other.AddAttackPoint(*first);
    route->AddNavPoint(other);
    route->SetPoints();

    // The first attack point is now entered from two walking points and leads to one next point,
    // which gives two rows of one entry.
    first->LoadDefaultValues();
    ASSERT_EQ(first->turnDataArray.size(), 2u);
    for (const Point::TurnDataArray& row : first->turnDataArray) EXPECT_EQ(row.data.size(), 1u);

    // Towards one next point: only that entry is made again.
    first->turnDataArray[1].data[0]->distP0 = 0.5f;
    first->LoadDefaultValues(*second);
    EXPECT_NE(first->turnDataArray[1].data[0]->distP0, 0.5f);

    // The end of the chain has nowhere to turn to: its table stays.
    second->turnDataArray = {Point::TurnDataArray{}};
    second->LoadDefaultValues();
    EXPECT_EQ(second->turnDataArray.size(), 1u);

    // The walking point's own turn towards its attack point.
    nav->attackTurnData[0].data[0]->distP0 = 0.5f;
    // The expected turn enters from the start point, passes the walking point and leaves for the
    // attack point. That is row 0, entry 0 of the attack turns.
    nav->LoadDefaultValues(*first);
    EXPECT_NEAR(nav->attackTurnData[0].data[0]->distP0,
                nav->CreateTurnData(start->transform().position(), first->transform().position())->distP0,
                1e-4f);
}

TEST(RouteTypesTest, RouteLengthIsHorizontal) {
    // There is no fixture here, so the test owns its engine. The static Make can be borrowed, but
    // EnemyTest's resets of the game statics do not run.
    engine::Engine engine;
    struct Case {
        const char* name;
        std::vector<Vector3> movePoints;
        float length;
    };
    // In the last case the steps measure 5, from (0, 0) to (3, 4) in x and z, and 6, from z = 4 to
    // z = 10, together 11. Counting heights, the first step alone would be about 50.
    const std::vector<Case> cases = {
        {"no move points", {}, 0},
        {"one move point", {{3, 0, 4}}, 0},
        {"heights take no part", {{0, 0, 0}, {3, 50, 4}, {3, -2, 10}}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& route = EnemyTest::Make<UnderwaterRoute>("route");
        for (const Vector3& position : c.movePoints) {
            engine::GameObject& point = engine::GameObject::Create("move");
            point.transform().SetPosition(position);
            route.underwaterMovePoints.push_back({&point.transform(), nullptr});
        }
        EXPECT_NEAR(route.GetLength(), c.length, 1e-4f);
    }
}

// The debug object is optional. The setter has to store the position without one, and once one is
// set it must also move it to the same world position.
TEST(RouteTypesTest, SlotPositionMovesTheDebugObject) {
    engine::Engine engine;
    auto& slot = EnemyTest::Make<AttackSlot>("slot");
    slot.SetSlotPosition({1, 2, 3});  // nothing to show it yet
    EXPECT_EQ(slot.slotPosition(), Vector3(1, 2, 3));
    engine::GameObject& shown = engine::GameObject::Create("debug");
    slot.debugObj = &shown.transform();
    slot.SetSlotPosition({4, 5, 6});
    EXPECT_EQ(shown.transform().position(), Vector3(4, 5, 6));
}

TEST(RouteTypesTest, QuadSpawnPlacesFourPointsAroundIt) {
    engine::Engine engine;
    struct Case {
        const char* name;
        float yaw;
        std::array<Vector3, 4> areas;  // ahead, left, behind, right
    };
    // The points lie 3 units from the centre (1, 0, 2) and turn with the object. At yaw 0 ahead is
    // (1, 0, 5). At yaw 90 ahead points along +x, giving (4, 0, 2), and left becomes +z, giving
    // (1, 0, 5).
    const std::vector<Case> cases = {
        {"facing +z", 0, {{{1, 0, 5}, {-2, 0, 2}, {1, 0, -1}, {4, 0, 2}}}},
        {"facing +x", 90, {{{4, 0, 2}, {1, 0, 5}, {-2, 0, 2}, {1, 0, -1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine::GameObject::Create("quad");
        // Position and yaw are set before the component is added, because the points are read
        // straight afterwards with no update or frame in between.
        object.transform().SetPosition({1, 0, 2});
        object.transform().SetEulerAngles({0, c.yaw, 0});
        const auto& quad = object.AddComponent<QuadSpawn>();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(Vector3::Distance(quad.moveAreas[i], c.areas[i]), 0, 1e-4f);
        EXPECT_EQ(quad.areaRadius, 0) << "the radius is the editor's";
    }
    auto& quad = EnemyTest::Make<QuadSpawn>("quad");
    quad.distanceFromCenter = 2;
    // A changed distance takes effect through this call, which also sets the radius. At distance 2
    // neighbouring points are 2 * sqrt(2) apart, and the expected radius sqrt(2) is half of that,
    // so neighbouring areas just touch.
    quad.UpdateMoveAreas();
    EXPECT_NEAR(quad.areaRadius, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(quad.moveAreas[0].z, 2, 1e-5f);
}

}  // namespace
}  // namespace enemytest
