/*
 * Checks distance and overlap queries between convex shapes. Seeded random segments, boxes and
 * triangles are measured by CoreDistance and by slow reference methods written out here, and the
 * two must agree within a tolerance that fits the reference's own error. The shapes in those tests
 * have radius 0, so the references need not account for rounding. A table of hand-placed pairs
 * then checks Overlap close to the point where its answer flips.
 */
#include "engine/physics/convex_shape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/math/quaternion.h"

namespace enginetest {
namespace {

using engine::ConvexShape;
using engine::Quaternion;
using engine::Vector3;

// Brute-force distances to check the GJK search against.

float SegmentDistance(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
    // Samples 401 points along the first segment and finds the exact nearest point on the second
    // for each, so apart from rounding the result can only be too large. Endpoints in a cube of
    // half size 3 give a length of at most 10.4, samples at most 0.026 apart and an error of about
    // 0.013, which the caller's 0.02 covers.
    float best = 1e30f;
    constexpr int kSteps = 400;
    for (int i = 0; i <= kSteps; ++i) {
        const Vector3 p = Vector3::LerpUnclamped(a0, a1, static_cast<float>(i) / kSteps);
        const Vector3 along = b1 - b0;
        // Projects p on the second segment's line and clamps to its ends. For b0 = (0,0,0), b1 =
        // (2,0,0) and p = (3,1,0) the ratio is 6 / 4 = 1.5, clamped to 1, so b1 is nearest. The
        // second segment must have some length, or this divides by zero.
        const float t = engine::Mathf::Clamp01(Vector3::Dot(p - b0, along) / along.sqrMagnitude());
        best = std::min(best, Vector3::Distance(p, b0 + along * t));
    }
    return best;
}

// An oriented box given by centre, rotation and half size: the distance from
// a point is the clamped point's distance in the box's frame.
float PointBoxDistance(Vector3 point, Vector3 center, Quaternion rotation, Vector3 half) {
    const Vector3 local = Quaternion::Inverse(rotation) * (point - center);
    // A point inside the box is its own clamped point and gets distance 0. With half size 1, local
    // (3, 0.5, 0) clamps to (1, 0.5, 0), at distance 2. Turning keeps lengths, so the local
    // distance is also the world one.
    const Vector3 clamped{engine::Mathf::Clamp(local.x, -half.x, half.x),
                          engine::Mathf::Clamp(local.y, -half.y, half.y),
                          engine::Mathf::Clamp(local.z, -half.z, half.z)};
    return Vector3::Distance(local, clamped);
}

// MakeBox takes three half edges as vectors, so the size travels in their lengths and the rotation
// in their directions.
ConvexShape Box(Vector3 center, Quaternion rotation, Vector3 half) {
    return ConvexShape::MakeBox(center, {rotation * Vector3{half.x, 0, 0}, rotation * Vector3{0, half.y, 0},
                                         rotation * Vector3{0, 0, half.z}});
}

class ConvexDistance : public ::testing::Test {
protected:
    // Each coordinate lies within plus or minus `scale`, so the points fill a cube, not a ball.
    Vector3 RandomVector(float scale) { return Vector3{unit(random), unit(random), unit(random)} * scale; }
    Quaternion RandomRotation() { return Quaternion::Euler(RandomVector(180)); }

    // The fixed seed and a new fixture for each test give a test the same draws whichever others
    // run, so a failing trial number can be run again.
    std::mt19937 random{20240611};
    std::uniform_real_distribution<float> unit{-1.0f, 1.0f};
};

TEST_F(ConvexDistance, SegmentsAgainstBruteForce) {
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const Vector3 a0 = RandomVector(3), a1 = RandomVector(3), b0 = RandomVector(3), b1 = RandomVector(3);
        const float expected = SegmentDistance(a0, a1, b0, b1);
        // A capsule of radius 0 is a bare segment. CoreDistance needs no `engine::` because it is
        // found through its argument types.
        EXPECT_NEAR(CoreDistance(ConvexShape::MakeCapsule(a0, a1, 0), ConvexShape::MakeCapsule(b0, b1, 0)),
                    expected, 0.02f);
    }
}

TEST_F(ConvexDistance, PointsAgainstTurnedBoxes) {
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const Vector3 center = RandomVector(2);
        const Quaternion rotation = RandomRotation();
        // Adding 0.2 keeps every half size between 0.2 and 1.2, so no box is flat.
        const Vector3 half = Vector3{0.2f, 0.2f, 0.2f} +
                             Vector3{std::abs(unit(random)), std::abs(unit(random)), std::abs(unit(random))};
        const Vector3 point = RandomVector(4);
        // The reference here is exact up to rounding, which allows a far tighter tolerance than
        // the sampled ones.
        EXPECT_NEAR(CoreDistance(ConvexShape::MakeSphere(point, 0), Box(center, rotation, half)),
                    PointBoxDistance(point, center, rotation, half), 1e-3f);
    }
}

TEST_F(ConvexDistance, TrianglesAgainstPoints) {
    // The nearest point of a triangle, by sampling its barycentric grid.
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const Vector3 a = RandomVector(2), b = RandomVector(2), c = RandomVector(2), point = RandomVector(3);
        float expected = 1e30f;
        constexpr int kSteps = 100;
        for (int i = 0; i <= kSteps; ++i) {
            // Keeping i + j within kSteps holds the weights of b and c to a sum of 1, so no sample
            // leaves the triangle.
            for (int j = 0; i + j <= kSteps; ++j) {
                const Vector3 p = a + (b - a) * (static_cast<float>(i) / kSteps) +
                                  (c - a) * (static_cast<float>(j) / kSteps);
                expected = std::min(expected, Vector3::Distance(p, point));
            }
        }
        // Edges are at most 6.93 long, so grid cells have sides up to 0.07 and no point of the
        // triangle is more than about 0.04 from a sample.
        EXPECT_NEAR(CoreDistance(ConvexShape::MakeTriangle(a, b, c), ConvexShape::MakeSphere(point, 0)),
                    expected, 0.05f);
    }
}

TEST(ConvexOverlap, PairsAtHandPlacedDistances) {
    const Quaternion none = Quaternion::identity();
    struct Case {
        const char* name;
        ConvexShape a;
        ConvexShape b;
        bool overlap;
    };
    // Most pairs sit just to one side of the limit. The box corner at (1, 1) is 0.85 from (1.6,
    // 1.6), beyond the radius 0.8, but 0.71 from (1.5, 1.5). A box turned 45 degrees reaches x =
    // 1.414, between the faces at 1.42 and 1.4. Exact touching counts as overlap.
    const Case cases[] = {
        {"spheres apart", ConvexShape::MakeSphere({0, 0, 0}, 1), ConvexShape::MakeSphere({2.01f, 0, 0}, 1),
         false},
        {"spheres touching", ConvexShape::MakeSphere({0, 0, 0}, 1), ConvexShape::MakeSphere({2, 0, 0}, 1),
         true},
        {"sphere inside a box", ConvexShape::MakeSphere({0, 0, 0}, 0.1f), Box({0, 0, 0}, none, {1, 1, 1}),
         true},
        {"sphere off a box corner", ConvexShape::MakeSphere({1.6f, 1.6f, 0}, 0.8f), Box({}, none, {1, 1, 1}),
         false},
        {"sphere into a box corner", ConvexShape::MakeSphere({1.5f, 1.5f, 0}, 0.8f), Box({}, none, {1, 1, 1}),
         true},
        {"boxes turned 45 degrees, apart", Box({}, Quaternion::Euler(0, 0, 45), {1, 1, 1}),
         Box({2.42f, 0, 0}, none, {1, 1, 1}), false},
        {"boxes turned 45 degrees, corner in", Box({}, Quaternion::Euler(0, 0, 45), {1, 1, 1}),
         Box({2.4f, 0, 0}, none, {1, 1, 1}), true},
        {"capsules crossing", ConvexShape::MakeCapsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
         ConvexShape::MakeCapsule({0, -2, 0.3f}, {0, 2, 0.3f}, 0.2f), true},
        {"capsules passing", ConvexShape::MakeCapsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
         ConvexShape::MakeCapsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.2f), false},
        {"triangle through a box", ConvexShape::MakeTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 0}),
         Box({}, none, {1, 1, 1}), true},
        {"triangle below a sphere", ConvexShape::MakeTriangle({-5, 0, -5}, {-5, 0, 5}, {5, 0, 0}),
         ConvexShape::MakeSphere({0, 0.51f, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << "the test is symmetric";
    }
}

}  // namespace
}  // namespace enginetest
