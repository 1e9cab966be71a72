/*
 * Checks the planes that CalculateFrustumPlanes takes from a camera against two independent
 * answers. The first test scatters points around a turned camera and compares the plane test with
 * the viewport projection, for both kinds of projection. The second uses a camera whose edges can
 * be worked out by hand and places boxes around them. Both finish setting up the camera before
 * taking the planes.
 */
#include "engine/graphics/geometry_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::GeometryUtility;
using engine::Vector3;

class GeometryUtilityTest : public GraphicsTest {};

// Inside by the planes must agree with inside by the projection: viewport x
// and y in 0..1 and depth between the clip planes.
TEST_F(GeometryUtilityTest, FrustumPlanesAgreeWithTheProjection) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        engine::Camera& camera = MakeCamera("eye", {2, 3, -4}, {15, 40, 0});
        camera.orthographic = orthographic;
        camera.nearClipPlane = 1;
        camera.farClipPlane = 50;
        const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
        unsigned state = 12345;
        int inside = 0;
        for (int i = 0; i < 4000; ++i) {
            // A small linear congruential walk: reproducible, no engine state.
            auto next = [&state] {
                // Unsigned overflow wraps, so the sequence is repeatable. The upper 24 bits
                // divided by 2^24 fit a float exactly and give a value from 0 up to, but not
                // including, 1.
                state = state * 1664525u + 1013904223u;
                return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
            };
            // Camera-space z runs from -5 to 55, so points fall behind the camera, before the near
            // plane at 1 and past the far plane at 50. Braced initialisers are evaluated left to
            // right, which fixes the order of the draws.
            const Vector3 local{(next() - 0.5f) * 30, (next() - 0.5f) * 20, next() * 60 - 5};
            const Vector3 world = camera.cameraToWorldMatrix().MultiplyPoint3x4(local);
            const Vector3 v = camera.WorldToViewportPoint(world);
            const bool byProjection = v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= 1 && v.z <= 50;
            // Skip points within rounding of a face.
            const float margin =
                std::min({std::fabs(v.x), std::fabs(1 - v.x), std::fabs(v.y), std::fabs(1 - v.y)});
            if (margin < 1e-3f || std::fabs(v.z - 1) < 1e-3f || std::fabs(v.z - 50) < 1e-3f) continue;
            // With zero extents the box is a single point, so both tests answer the same question.
            const bool byPlanes = GeometryUtility::TestPlanesAABB(planes, Bounds{world, Vector3::zero()});
            EXPECT_EQ(byPlanes, byProjection)
                << "camera-space point " << local.x << ", " << local.y << ", " << local.z;
            inside += byProjection ? 1 : 0;
        }
        EXPECT_GT(inside, 100);  // the walk reached both sides
    }
}

TEST_F(GeometryUtilityTest, BoxesAreKeptWhileAnyPartIsInside) {
    engine::Camera& camera = MakeCamera("eye");
    camera.fieldOfView = 90;
    camera.SetAspect(1);
    camera.nearClipPlane = 1;
    camera.farClipPlane = 100;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    struct Case {
        const char* name;
        Bounds box;
        bool kept;
    };
    // At 90 degrees and aspect 1 the half-width and half-height at depth z equal z. The box at x =
    // 10.5 starts at 9.5, inside the edge at depth 10; the one at x = 20 starts at 19, outside
    // even at its far side, where the edge is at 11.
    const Case cases[] = {
        {"in front", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"straddles the near plane", {{0, 0, 0}, {0.5f, 0.5f, 1.5f}}, true},
        {"beyond the far plane", {{0, 0, 102}, {1, 1, 1}}, false},
        {"reaches over the far plane", {{0, 0, 100.5f}, {1, 1, 1}}, true},
        {"off to the right", {{20, 0, 10}, {1, 1, 1}}, false},
        {"overlaps the right edge", {{10.5f, 0, 10}, {1, 1, 1}}, true},
        {"above", {{0, 15, 10}, {1, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.kept);
    }
}

}  // namespace
}  // namespace enginetest
