// Crossings of route segments in the horizontal plane and the windows
// booked at them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/enemy/cross_point_manager.h"
#include "game/enemy/dictionary_int_nav_point_route.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

using engine::Vector3;
namespace cpm = CrossPointManager;

// Checks how two route segments are tested for a crossing, how enemies' time windows at a crossing
// conflict, and how a mission's list of crossings is built from its routes. The first tests hand
// loose points from the fixture's helper to GetCrossPoint and look at the returned position. The
// window test books one interval on a hand-made crossing and asks about others. The last tests
// link points into routes, put the routes in a dictionary by id and let GetCrossPointsMission
// collect the crossings, with GetCrossPoint serving as the reference for content and order.
class CrossPointTest : public EnemyTest {
protected:
    // Height comes last and defaults to 0, so calls read as (x, z) in the plane. Two calls with
    // equal coordinates give two separate points, so a test that needs segments to share a point
    // must keep the pointer.
    Point* At(float x, float z, float y = 0) { return &Make<NavPoint>("point", {x, y, z}); }
};

TEST_F(CrossPointTest, CrossingsOfTwoSegments) {
    struct Case {
        const char* name;
        Vector3 a1, a2, b1, b2;
        bool crosses;
    };
    // The rows that cross are all laid out to meet at x 5, z 5, which lets the checks below use
    // constants. A new crossing row must meet there too.
    const Case cases[] = {
        {"two diagonals cross in the middle", {0, 0, 0}, {10, 0, 10}, {0, 0, 10}, {10, 0, 0}, true},
        {"the lines cross beyond one segment", {0, 0, 0}, {4, 0, 4}, {0, 0, 10}, {10, 0, 0}, false},
        {"parallel segments", {0, 0, 0}, {10, 0, 10}, {0, 0, 2}, {10, 0, 12}, false},
        {"a segment along the z axis", {5, 0, -5}, {5, 0, 15}, {0, 0, 10}, {10, 0, 0}, true},
        {"a segment along the x axis", {-5, 0, 5}, {15, 0, 5}, {0, 0, 10}, {10, 0, 0}, true},
        {"the second segment along the z axis", {0, 0, 10}, {10, 0, 0}, {5, 0, 15}, {5, 0, -5}, true},
        {"one along each axis", {5, 0, -5}, {5, 0, 15}, {15, 0, 5}, {-5, 0, 5}, true},
        {"along the z axis, the line crossing beyond its end",
         {5, 0, -5},
         {5, 0, 2},
         {0, 0, 10},
         {10, 0, 0},
         false},
        {"along the x axis, at its end point", {-5, 0, 5}, {5, 0, 5}, {0, 0, 10}, {10, 0, 0}, false},
        {"two segments along the z axis", {5, 0, -5}, {5, 0, 15}, {6, 0, -5}, {6, 0, 15}, false},
        {"two segments along the x axis", {-5, 0, 5}, {15, 0, 5}, {-5, 0, 6}, {15, 0, 6}, false},
        {"a crossing at an end point is none", {0, 0, 0}, {5, 0, 5}, {0, 0, 10}, {10, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first point is raised, to 3, while the other three stay at 0. An average or
        // interpolated height would therefore differ from the 3 expected below.
        const auto crossing = cpm::GetCrossPoint(At(c.a1.x, c.a1.z, 3), At(c.a2.x, c.a2.z),
                                                 At(c.b1.x, c.b1.z), At(c.b2.x, c.b2.z));
        // Stops the test on a mismatch, so the position checks below never read an empty result.
        ASSERT_EQ(crossing.has_value(), c.crosses);
        if (!crossing) continue;
        EXPECT_NEAR(crossing->position.x, 5, 1e-4f);
        EXPECT_NEAR(crossing->position.z, 5, 1e-4f);
        EXPECT_EQ(crossing->position.y, 3) << "the height of the first segment's first point";
    }
}

// A segment along an axis holds the crossing at its own coordinate exactly,
// whichever segment it is and whichever way it runs, on the grid and off it
// (where the other line's value at that coordinate is rounded).
TEST_F(CrossPointTest, ASegmentAlongAnAxisKeepsItsCrossingAtItsOwnCoordinate) {
    struct Case {
        const char* name;
        // The Vector2 members hold plane coordinates, so their y is the world's z.
        engine::Vector2 a1, a2, b1, b2;  // (x, z)
        engine::Vector2 at;
    };
    // The expected points follow from the sloping line. In the first row it runs from (0, -5) to
    // (3, 5) and reaches z 2 after 7/10 of its length, so x is 0.7 * 3 = 2.1.
    const Case cases[] = {
        {"along x, off the grid", {0, -5}, {3, 5}, {-5, 2}, {5, 2}, {2.1f, 2}},
        {"along x, steep, off the grid", {0.1f, -7}, {0.4f, 9}, {-3, 0.7f}, {3, 0.7f}, {0.244375f, 0.7f}},
        {"along x, on the grid", {0, 10}, {10, 0}, {-5, 5}, {15, 5}, {5, 5}},
        {"along z, off the grid", {-5, -3}, {5, 4}, {1.3f, -10}, {1.3f, 10}, {1.3f, 1.41f}},
        {"along z, on the grid", {0, 10}, {10, 0}, {5, -5}, {5, 15}, {5, 5}},
        {"one along each axis, off the grid", {1.3f, -5}, {1.3f, 5}, {-5, 2.7f}, {5, 2.7f}, {1.3f, 2.7f}},
        {"one along each axis, on the grid", {5, -5}, {5, 15}, {15, 5}, {-5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        // Either segment first, each run either way.
        for (int variant = 0; variant < 8; ++variant) {
            SCOPED_TRACE(std::string(c.name) + ", variant " + std::to_string(variant));
            // A fresh copy for each variant, since the swaps below work in place. Slots 0 and 1
            // are one segment, 2 and 3 the other.
            engine::Vector2 p[4] = {c.a1, c.a2, c.b1, c.b2};
            if ((variant & 1) != 0) std::swap(p[0], p[1]);
            if ((variant & 2) != 0) std::swap(p[2], p[3]);
            // Exchanges whole segments after the reversals. Variant 5 first turns a round and then
            // puts b in front, giving b1, b2, a2, a1.
            if ((variant & 4) != 0) {
                std::swap(p[0], p[2]);
                std::swap(p[1], p[3]);
            }
            const auto crossing = cpm::GetCrossPoint(At(p[0].x, p[0].y), At(p[1].x, p[1].y),
                                                     At(p[2].x, p[2].y), At(p[3].x, p[3].y));
            ASSERT_TRUE(crossing.has_value());
            // The coordinate across a sloping segment is calculated and may be rounded, hence a
            // tolerance here. The exact comparison further down applies only to a coordinate that
            // both ends of a segment share.
            EXPECT_NEAR(crossing->position.x, c.at.x, 1e-4f);
            EXPECT_NEAR(crossing->position.z, c.at.y, 1e-4f);
            // Visits slots 0 and 2, the first ends of the two segments. With one segment along
            // each axis, both coordinates end up being checked exactly.
            for (int leg = 0; leg < 4; leg += 2) {
                if (p[leg].x == p[leg + 1].x) {
                    EXPECT_EQ(crossing->position.x, p[leg].x);
                }
                if (p[leg].y == p[leg + 1].y) {
                    EXPECT_EQ(crossing->position.z, p[leg].y);
                }
            }
        }
    }
}

TEST_F(CrossPointTest, SegmentsThatShareAPointNeverCross) {
    // The same pointer serves as the start of one segment and the end of the other, as happens
    // with successive links of a route.
    Point* shared = At(0, 0);
    EXPECT_FALSE(cpm::GetCrossPoint(shared, At(10, 10), At(0, 10), shared));
    Point* other = At(10, 10);
    EXPECT_FALSE(cpm::GetCrossPoint(shared, other, other, shared)) << "a link both ways overlaps itself";
}

TEST_F(CrossPointTest, WindowsConflictOnlyWithAnotherEnemysOverlap) {
    const NavPointEnemyController* booked = MakeEnemy().controller;
    const NavPointEnemyController* asker = MakeEnemy().controller;
    cpm::CrossPoint crossing({At(0, 0), At(10, 10)}, {At(0, 10), At(10, 0)}, {5, 0, 5});
    // The one booking every case is measured against. Its ends are open: a window ending at 2 or
    // starting at 4 only touches it and stays valid.
    crossing.AddEnemy(booked, 2, 4);
    struct Case {
        const char* name;
        float start, end;
        bool valid;
    };
    const Case cases[] = {
        {"before", 0, 1, true},
        {"touching at the start", 0, 2, true},
        {"touching at the end", 4, 6, true},
        {"identical", 2, 4, false},
        {"same start, ending later", 2, 5, false},
        {"same start, ending earlier", 2, 3, false},
        {"same end, starting earlier", 1, 4, false},
        {"same end, starting later", 3, 4, false},
        {"enclosing", 1, 5, false},
        {"starting inside", 3, 6, false},
        {"ending inside", 1, 3, false},
        {"inside", 2.5f, 3.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crossing.IsValid(asker, c.start, c.end), c.valid);
        EXPECT_TRUE(crossing.IsValid(booked, c.start, c.end)) << "the enemy's own windows never conflict";
    }
    // The window from 1 to 5 encloses the booking and was refused in the table, so its acceptance
    // now shows that the booking is gone.
    crossing.ClearCrossTimeList();
    EXPECT_TRUE(crossing.IsValid(asker, 1, 5));
}

// Route 1: a diagonal with a side link; route 2 crosses it; route 1 listed twice.
TEST_F(CrossPointTest, TheMissionsCrossingsPairEverySegmentOnce) {
    auto& one = Make<NavPointRoute>("one");
    auto& two = Make<NavPointRoute>("two");
    // Makes a point and enters it in the route's list. The links are set separately, because
    // segments come from nextPoints.
    auto add = [&](NavPointRoute& route, float x, float z) {
        auto& point = Make<NavPoint>("point", {x, 0, z});
        route.points.emplace_back(&point);
        return &point;
    };
    NavPoint* a = add(one, 0, 0);
    NavPoint* b = add(one, 10, 10);
    a->nextPoints.emplace_back(b);
    b->nextPoints.emplace_back(a);
    NavPoint* c = add(two, 0, 10);
    NavPoint* d = add(two, 10, 0);
    c->nextPoints.emplace_back(d);
    EXPECT_EQ(cpm::GetLineSegments(one).size(), 2u) << "a link both ways is two segments";
    DictionaryIntNavPointRoute routes;
    routes.Add(1, &one);
    routes.Add(2, &two);
    // Starts with three filler entries, so a call that appended instead of replacing would give 5
    // and not 2.
    std::vector<cpm::CrossPoint> crossings(3, cpm::CrossPoint({}, {}, {}));
    cpm::GetCrossPointsMission({1, 2}, routes, crossings);
    EXPECT_EQ(crossings.size(), 2u) << "both directions of route 1 cross route 2; the old list is emptied";
    // Route 1 now contributes four segments and route 2 one, so 4 * 1 crossings. The copies of
    // route 1 lie on each other but share their points, which rules them out.
    cpm::GetCrossPointsMission({1, 2, 1}, routes, crossings);
    EXPECT_EQ(crossings.size(), 4u) << "a route listed twice crosses the others twice, never itself";
    for (const auto& crossing : crossings) {
        // Overlapping or parallel lines have no single meeting point, and dividing by their zero
        // difference in slope would show up here as infinity or NaN.
        EXPECT_TRUE(std::isfinite(crossing.position.x) && std::isfinite(crossing.position.z));
    }
    // This form takes no id list and no output argument; its result is read through
    // CrossPointList().
    cpm::GetCrossPoints(routes);
    EXPECT_EQ(cpm::CrossPointList().size(), 2u);
}

// The mission's list leaves out pairs of segments whose boxes are apart: it
// must hold exactly the crossings every pair asked in turn finds, in that
// order, with segments along an axis and ends on another's box edge among them.
TEST_F(CrossPointTest, TheMissionsCrossingsAreThoseOfEveryPairAskedInTurn) {
    auto& route = Make<NavPointRoute>("grid");
    std::vector<NavPoint*> points;
    auto add = [&](float x, float z) {
        auto& point = Make<NavPoint>("point", {x, 0, z});
        route.points.emplace_back(&point);
        points.push_back(&point);
        return &point;
    };
    // Axis segments on a lattice, diagonals across it, and a scatter whose
    // ends fall on the lattice's lines.
    std::vector<std::pair<NavPoint*, NavPoint*>> links;
    // Five lines each way at 0, 5, 10, 15 and 20. The outer ones form the border, where the others
    // end on them without crossing.
    for (int i = 0; i <= 4; ++i) {
        const auto at = static_cast<float>(5 * i);
        links.emplace_back(add(at, 0), add(at, 20));
        links.emplace_back(add(0, at), add(20, at));
    }
    links.emplace_back(add(0, 0), add(20, 20));
    links.emplace_back(add(0, 20), add(20, 0));
    // A fixed seed with unsigned arithmetic, which wraps by definition, so the drawn numbers
    // repeat from run to run.
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Gives multiples of 2.5 from 0 to 20. Even multiples such as 15 fall on a lattice line,
        // odd ones such as 2.5 between two lines.
        return static_cast<float>((seed >> 16) % 9) * 2.5f;
    };
    for (int k = 0; k < 12; ++k) links.emplace_back(add(next(), next()), add(next(), next()));
    for (const auto& [from, to] : links) from->nextPoints.emplace_back(to);
    DictionaryIntNavPointRoute routes;
    routes.Add(1, &route);

    std::vector<cpm::CrossPoint> found;
    cpm::GetCrossPointsMission({1}, routes, found);
    const std::vector<cpm::LineSegment> segments = cpm::GetLineSegments(route);
    std::vector<cpm::CrossPoint> expected;
    // The reference takes each unordered pair once with the earlier segment first, which also
    // fixes the order the mission's list must have.
    for (size_t i = 0; i < segments.size(); ++i) {
        for (size_t j = i + 1; j < segments.size(); ++j) {
            if (auto crossing = cpm::GetCrossPoint(segments[i].point1, segments[i].point2, segments[j].point1,
                                                   segments[j].point2)) {
                expected.push_back(*crossing);
            }
        }
    }
    // Keeps the comparison from passing on nearly empty lists. The lattice alone gives 22: 9 inner
    // crossings, 6 on each diagonal and 1 where the diagonals meet.
    ASSERT_GT(expected.size(), 20u) << "the lattice crosses itself";
    ASSERT_EQ(found.size(), expected.size());
    for (size_t k = 0; k < found.size(); ++k) {
        // Points are compared by identity and positions exactly, since both lists come from the
        // same points.
        EXPECT_EQ(found[k].lineSegment1.point1, expected[k].lineSegment1.point1) << k;
        EXPECT_EQ(found[k].lineSegment2.point2, expected[k].lineSegment2.point2) << k;
        EXPECT_EQ(found[k].position.x, expected[k].position.x) << k;
        EXPECT_EQ(found[k].position.z, expected[k].position.z) << k;
    }
}

}  // namespace
}  // namespace enemytest
