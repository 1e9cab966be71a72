/*
 * Checks an axis-aligned box, built from a centre and half sizes, against answers worked out by
 * hand. Ray hits and closest points run through tables of named cases, so a failure carries the
 * case name. Growth is checked on boxes that change in place, where later steps build on the state
 * left by earlier ones.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_test_support.h"

namespace engine {
namespace {

using test::VectorNear;

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    const struct {
        const char* name;
        Ray ray;
        bool hits;
        // Measured along the normalised direction: from z = 7 with direction (0, 0, -3) the face
        // at z = 1 is 6 away, not 2. A miss is expected to write 0.
        float distance;
    } cases[] = {
        {"straight on", Ray({-5, 0, 0}, {1, 0, 0}), true, 4},
        {"unnormalised direction", Ray({0, 0, 7}, {0, 0, -3}), true, 6},
        {"diagonal into the corner edge", Ray({-3, -3, 0}, {1, 1, 0}), true, 2 * std::sqrt(2.0f)},
        {"grazing a face", Ray({-5, 1, 0}, {1, 0, 0}), true, 4},
        {"passing beside", Ray({-5, 1.01f, 0}, {1, 0, 0}), false, 0},
        {"pointing away", Ray({-5, 0, 0}, {-1, 0, 0}), false, 0},
        {"parallel outside a slab", Ray({-5, 0, 3}, {1, 0, 0}), false, 0},
        {"skew miss", Ray({-5, 0, 0}, {1, 0, 1}), false, 0},
        // From inside: the entry lies behind the origin.
        {"from the centre", Ray({0, 0, 0}, {1, 0, 0}), true, -1},
        {"from inside, off centre", Ray({0.5f, 0, 0}, {-1, 0, 0}), true, -0.5f},
        {"no direction, inside", Ray({0.2f, 0, 0}, {0, 0, 0}), true, 0},
        {"no direction, outside", Ray({3, 0, 0}, {0, 0, 0}), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value no case expects, so a call that leaves the out parameter untouched
        // fails on misses too.
        float distance = 99;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hits);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        EXPECT_EQ(box.IntersectRay(c.ray), c.hits);
        // Hits at zero or a negative distance are left out, since there the ray starts inside the
        // box.
        if (c.hits && c.distance > 0) {
            const Vector3 entry = c.ray.GetPoint(distance);
            EXPECT_TRUE(VectorNear(box.ClosestPoint(entry), entry));  // on the surface
        }
    }
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds box{{1, 1, 1}, {1, 2, 3}};  // x 0..2, y -1..3, z -2..4
    EXPECT_TRUE(box.Contains({2, 3, 4}));
    EXPECT_TRUE(box.Contains({0, -1, -2}));
    EXPECT_FALSE(box.Contains({2.001f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds{{3, 0, 0}, {1, 1, 1}}));  // touching at x = 2
    EXPECT_FALSE(box.Intersects(Bounds{{3.5f, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(VectorNear(box.size(), {2, 4, 6}, 0));
}

TEST(Bounds, DistanceAndClosestPoint) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    const struct {
        const char* name;
        Vector3 point, closest;
        // Sum of the squared overshoot per axis: (2, 3, -2) lies 1, 2 and 1 beyond the corner,
        // giving 6.
        float sqrDistance;
    } cases[] = {
        {"inside", {0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, 0},
        {"beside a face", {3, 0, 0}, {1, 0, 0}, 4},
        {"off a corner", {2, 3, -2}, {1, 1, -1}, 1 + 4 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(box.ClosestPoint(c.point), c.closest, 0));
        EXPECT_NEAR(box.SqrDistance(c.point), c.sqrDistance, 1e-6f);
    }
}

TEST(Bounds, GrowsByEncapsulatingAndExpanding) {
    // Starting from the origin with zero size, the two points pull the corners out axis by axis: x
    // reaches 2 and then -2, y reaches -1 and then 3.
    Bounds box{{0, 0, 0}, {0, 0, 0}};
    box.Encapsulate(Vector3{2, -1, 0});
    box.Encapsulate(Vector3{-2, 3, 1});
    EXPECT_TRUE(VectorNear(box.min(), {-2, -1, 0}, 0));
    EXPECT_TRUE(VectorNear(box.max(), {2, 3, 1}, 0));
    // This box spans x 9 to 11 and y and z -1 to 1, so it moves max x and min z and leaves the
    // rest.
    box.Encapsulate(Bounds{{10, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(VectorNear(box.max(), {11, 3, 1}, 0));
    EXPECT_TRUE(VectorNear(box.min(), {-2, -1, -1}, 0));

    Bounds grown{{0, 0, 0}, {1, 1, 1}};
    grown.Expand(2.0f);  // size grows by 2: each face moves out by 1
    EXPECT_TRUE(VectorNear(grown.extents, {2, 2, 2}, 0));
    grown.Expand(Vector3{2, 0, 0});
    EXPECT_TRUE(VectorNear(grown.size(), {6, 4, 4}, 0));

    Bounds set;
    set.SetMinMax({-1, 0, 2}, {3, 4, 4});
    EXPECT_TRUE(VectorNear(set.center, {1, 2, 3}, 0));
    EXPECT_TRUE(VectorNear(set.extents, {2, 2, 1}, 0));
}

}  // namespace
}  // namespace engine
