/*
 * Checks plane raycasts, signed distances and closest points, and the ray's own normalising, which
 * the raycasts rest on. A raycast yields a hit flag and a distance; on a hit that distance goes
 * back through the ray and must land on the plane.
 */
#include "engine/math/plane.h"

#include <gtest/gtest.h>

#include "engine/math/ray.h"
#include "math_test_support.h"

namespace engine {
namespace {

using test::VectorNear;

TEST(Plane, RaycastHitsOnlyAheadOfTheOrigin) {
    const Plane ground(Vector3::up(), Vector3::zero());
    const Plane tilted(Vector3{0, 1, 1}, Vector3{0, 0, 2});  // through (0, 0, 2), facing up and forward
    const struct {
        const char* name;
        Plane plane;
        Ray ray;
        bool hits;
        // Measured along the normalised direction: (4, -3, 0) becomes (0.8, -0.6, 0), so from
        // height 3 the ground is 3 / 0.6 = 5 away.
        float enter;
    } cases[] = {
        {"straight down", ground, Ray({0, 5, 0}, {0, -1, 0}), true, 5},
        {"slanting down", ground, Ray({0, 3, 0}, {4, -3, 0}), true, 5},
        {"from below", ground, Ray({0, -2, 0}, {0, 1, 0}), true, 2},
        {"plane behind", ground, Ray({0, 5, 0}, {0, 1, 0}), false, -5},
        {"parallel", ground, Ray({0, 5, 0}, {1, 0, 0}), false, 0},
        {"tilted, along z", tilted, Ray({0, 0, 0}, {0, 0, 1}), true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 99, so a miss must still write its result: -5 for a plane behind, 0 for
        // a parallel ray.
        float enter = 99;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hits) {
            EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
}

TEST(Plane, DistanceIsSignedAlongTheNormal) {
    Plane plane;
    plane.SetNormalAndPosition({0, 0, 5}, {1, 2, 3});  // z = 3, normal forward
    EXPECT_TRUE(VectorNear(plane.normal, Vector3::forward()));
    // Minus the normal dotted with the point: -(1 * 3) = -3. Adding it to a point's z gives the
    // signed distance, 10 - 3 = 7.
    EXPECT_NEAR(plane.distance, -3, 1e-6f);
    EXPECT_NEAR(plane.GetDistanceToPoint({7, 7, 10}), 7, 1e-5f);
    EXPECT_NEAR(plane.GetDistanceToPoint({0, 0, 1}), -2, 1e-5f);
    EXPECT_TRUE(plane.GetSide({0, 0, 4}));
    EXPECT_FALSE(plane.GetSide({0, 0, 2}));
    EXPECT_TRUE(VectorNear(plane.ClosestPointOnPlane({4, 5, -6}), {4, 5, 3}));
    // The distance is taken as given, not divided by the normal's length of 2.
    EXPECT_NEAR(Plane(Vector3{0, 2, 0}, 4.0f).GetDistanceToPoint(Vector3::zero()), 4, 1e-6f);
}

TEST(Ray, DirectionIsNormalisedOnConstruction) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_TRUE(VectorNear(ray.direction, Vector3::forward(), 0));
    EXPECT_TRUE(VectorNear(ray.GetPoint(2), {1, 2, 5}, 0));
    // A direction this short counts as zero and is not blown up to unit length.
    EXPECT_TRUE(VectorNear(Ray({0, 0, 0}, {1e-6f, 0, 0}).direction, Vector3::zero(), 0));
    EXPECT_TRUE(VectorNear(Ray{}.direction, Vector3::forward(), 0));
}

}  // namespace
}  // namespace engine
