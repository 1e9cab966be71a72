// The primitives and the static geometry the casts are built from.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/shot/meshcast/triangle_scan.h"

namespace shottest {
namespace {

using engine::Vector3;

// Compares component by component, so a failure names the axis. The tolerance is absolute; points
// with large coordinates need a wider one than the default.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The triangle of most cases: in the plane z = 5, its front facing -z.
const Vector3 kA{0, 0, 5}, kB{0, 2, 5}, kC{2, 0, 5};

// Pins the limits of the ray test: edges, corners and the distance limit count as hits, an origin
// on the plane does not. Directions are of unit length, so distance is in world units: from z 0
// the plane at z 5 is reached with 5 and missed with 4.999.
TEST(RayTriangleIntersect, FrontFacesOnlyWithEdgesVerticesAndTheLimitIncluded) {
    struct Case {
        const char* name;
        DRCRay ray;
        float distance;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"through the inside", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 10, true},
        {"from the back", {{0.5f, 0.5f, 10}, {0, 0, -1}}, 10, false},
        {"triangle behind the origin", {{0.5f, 0.5f, 8}, {0, 0, 1}}, 10, false},
        {"origin on the plane", {{0.5f, 0.5f, 5}, {0, 0, 1}}, 10, false},
        {"on an edge", {{0, 1, 0}, {0, 0, 1}}, 10, true},
        {"on a vertex", {{2, 0, 0}, {0, 0, 1}}, 10, true},
        {"beside it", {{2, 2, 0}, {0, 0, 1}}, 10, false},
        {"exactly at the limit", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 5, true},
        {"short of it", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 4.999f, false},
        {"along the plane", {{-1, 0.5f, 5}, {1, 0, 0}}, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DRCM::RayTriangleIntersect(c.ray, kA, kB, kC, c.distance), c.hit);
    }
}

// The scan's test: the signed volumes in doubles decide, then a < 0. A sliver
// the single-precision volumes call a miss must still be found, and a
// degenerate triangle never.
TEST(ScanTriangle, SignedVolumesInDoublesAndAStrictPlaneTest) {
    struct Case {
        const char* name;
        Vector3 O, D, p0, p1, p2;
        bool candidate;
    };
    // In the far case the coordinates are near 1000 and their products near 1e6, where
    // neighbouring floats are 0.0625 apart, while twice the triangle's area is just 0.25. Rounding
    // of that size can flip the sign of a volume, hence the doubles. The degenerate case has three
    // equal corners and so no plane to face.
    const std::vector<Case> cases = {
        {"front hit", {0.5f, 0.5f, 0}, {0, 0, 1}, kA, kB, kC, true},
        {"back face", {0.5f, 0.5f, 10}, {0, 0, -1}, kA, kB, kC, false},
        {"edge counts", {0, 1, 0}, {0, 0, 1}, kA, kB, kC, true},
        {"origin on the plane", {0.5f, 0.5f, 5}, {0, 0, 1}, kA, kB, kC, false},
        {"degenerate", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, false},
        {"far from the origin, precise volumes",
         {1000.25f, 1000.25f, 0},
         {0, 0, 1},
         {1000, 1000, 5},
         {1000, 1000.5f, 5},
         {1000.5f, 1000, 5},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanCandidate out;
        EXPECT_EQ(ScanTriangle(c.O, c.D, c.p0, c.p1, c.p2, out), c.candidate);
        // The output is looked at for accepted triangles only; nothing is required of it after a
        // rejection.
        if (c.candidate) {
            EXPECT_LT(out.a, 0.0f);
            // The accepted cases start at z 0 and look along +z at a plane at z 5, so the hit is 5
            // units along the ray. Near 1000 a float step is about 6e-5, already above the default
            // tolerance, hence 1e-3.
            ExpectNear(out.I, c.O + c.D * 5.0f, 1e-3f);
        }
    }
}

TEST(RaySphereIntersect, InsideAlwaysHitsBehindNeverTouchingWithinReach) {
    struct Case {
        const char* name;
        DRCRay ray;
        float distance;
        bool hit;
    };
    const Vector3 centre{0, 0, 10};
    // The sphere has radius 1 around z 10, so head on its near surface is 9 away: 9 reaches it and
    // 8.9 does not. An origin inside or on the surface hits even with distance 0. A ray passing at
    // x 1 touches and counts, one at 1.01 does not.
    const std::vector<Case> cases = {
        {"origin inside, distance 0", {{0, 0, 9.5f}, {0, 0, 1}}, 0, true},
        {"origin on the surface", {{0, 0, 9}, {1, 0, 0}}, 0, true},
        {"centre behind the origin", {{0, 0, 12}, {0, 0, 1}}, 100, false},
        {"head on, in reach", {{0, 0, 0}, {0, 0, 1}}, 9, true},
        {"head on, out of reach", {{0, 0, 0}, {0, 0, 1}}, 8.9f, false},
        {"touching at the radius", {{1, 0, 0}, {0, 0, 1}}, 10, true},
        {"passing outside", {{1.01f, 0, 0}, {0, 0, 1}}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DRCM::RaySphereIntersect(c.ray, centre, 1, c.distance), c.hit);
    }
}

TEST(ClosestPointToRayAndBarycentric, UnclampedProjectionAndCornerWeights) {
    const engine::Ray ray({0, 0, 0}, {0, 0, 1});
    // The point is projected on the whole line, not on the half in front of the origin, so callers
    // that need a point ahead of the ray must check the sign themselves.
    ExpectNear(DRCM::ClosestPointToRay({3, 4, 5}, ray), {0, 0, 5});
    ExpectNear(DRCM::ClosestPointToRay({3, 4, -5}, ray), {0, 0, -5});  // behind the origin stays behind

    struct Case {
        const char* name;
        Vector3 I;
        Vector3 weights;
    };
    // The weights come back as x, y, z for the first, second and third corner. At a corner its own
    // weight is 1 and the others 0; at the centroid, (2/3, 2/3, 5), the three are equal.
    const std::vector<Case> cases = {
        {"corner a", kA, {1, 0, 0}},
        {"corner b", kB, {0, 1, 0}},
        {"corner c", kC, {0, 0, 1}},
        {"centroid", (kA + kB + kC) / 3.0f, {1.0f / 3, 1.0f / 3, 1.0f / 3}},
    };
    // Declared before the probe so that it outlives the use of the component; Barycentric is
    // reached through an SRCMesh, which has to sit on a game object.
    engine::Engine engine;
    auto& probe = engine::GameObject::Create("probe").AddComponent<SRCMesh>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 weights;
        probe.Barycentric(kA, kB, kC, c.I, weights);
        ExpectNear(weights, c.weights);
    }
}

// The second argument holds half sizes: two boxes with extents of 1 touch when their centres are 2
// apart.
OBB AxisBox(Vector3 c, Vector3 e) {
    return OBB(c, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, e);
}

// Turns the three axes and leaves the centre where it is, so a box rotates in place.
OBB Turned(Vector3 c, Vector3 e, engine::Quaternion q) {
    return OBB(c, q * Vector3{1, 0, 0}, q * Vector3{0, 1, 0}, q * Vector3{0, 0, 1}, e);
}

TEST(OverlapOBBOBB, TouchingOverlapsAndCrossAxesSeparate) {
    struct Case {
        const char* name;
        OBB a, b;
        bool overlap;
    };
    const Vector3 half{1, 1, 1};
    const engine::Quaternion yaw45 = engine::Quaternion::Euler(0, 45, 0);
    const engine::Quaternion roll45 = engine::Quaternion::Euler(0, 0, 45);
    // Two long bars, one along x turned about z, one along z turned about x,
    // passing each other: only an edge-cross axis separates them.
    const OBB barX = Turned({0, 0, 0}, {3, 0.1f, 0.1f}, engine::Quaternion::Euler(0, 0, 45));
    // Worked along the cross product of the two long axes: the centres are about 0.58 apart, while
    // the projected half sizes add up to about 0.28, so the bars are separate. A test that tries
    // face axes alone would report an overlap.
    const OBB barZ = Turned({0, 1.0f, 0}, {0.1f, 0.1f, 3}, engine::Quaternion::Euler(45, 0, 0));
    // A unit box turned by 45 degrees reaches 1.414 along x instead of 1. With the other box's 1
    // that makes 2.414: centres 2.3 apart overlap and 2.5 apart do not.
    const std::vector<Case> cases = {
        {"identical", AxisBox({0, 0, 0}, half), AxisBox({0, 0, 0}, half), true},
        {"faces touching", AxisBox({0, 0, 0}, half), AxisBox({2, 0, 0}, half), true},
        {"apart on a face axis", AxisBox({0, 0, 0}, half), AxisBox({2.01f, 0, 0}, half), false},
        {"turned box reaching in", AxisBox({0, 0, 0}, half), Turned({2.3f, 0, 0}, half, yaw45), true},
        {"turned box short of it", AxisBox({0, 0, 0}, half), Turned({2.5f, 0, 0}, half, roll45), false},
        {"apart only on an edge-cross axis", barX, barZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DRCM::OverlapOBBOBB(c.a, c.b), c.overlap);
        // The same pair in the other order, because the axes are taken from both boxes and the
        // answer must not depend on which comes first.
        EXPECT_EQ(DRCM::OverlapOBBOBB(c.b, c.a), c.overlap);
    }
}

TEST(AABBIntersectTriangle, VertexEdgeAndTheOneSidedBoxEdgeStage) {
    const engine::Bounds box{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        const char* name;
        Vector3 p0, p1, p2;
        bool touches;
    };
    // A large triangle in z = 0.5 that the box pierces: no vertex inside, no
    // edge through the box. Its normal (p1 - p0) × (p2 - p0) decides whether
    // the one-sided edge rays (from each edge's lower end, going up) can see it.
    const Vector3 q0{-10, -10, 0.5f}, q1{10, -10, 0.5f}, q2{0, 10, 0.5f};
    // With q0, q1, q2 the normal is (0, 0, 400), the same way as the upward edge rays, which
    // therefore meet a back face. Swapping the last two corners turns it to -z and the rays see
    // the front. The expected answers so depend on winding, and callers cannot rely on the order
    // being irrelevant.
    const std::vector<Case> cases = {
        {"a vertex inside", {0.5f, 0.5f, 0.5f}, {5, 5, 5}, {5, 6, 5}, true},
        {"an edge through the box", {-5, 0, 0}, {5, 0, 0}, {5, 0, 9}, true},
        {"far away", {5, 5, 5}, {6, 5, 5}, {5, 6, 5}, false},
        {"pierced, normal towards the lower corners", q0, q2, q1, true},
        {"pierced, normal away from them: one-sided test misses", q0, q1, q2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DRCM::AABBIntersectTriangle(box, c.p0, c.p1, c.p2), c.touches);
    }
}

// The two implementations must give the same point in the inside, edge and corner regions, so that
// one can stand in for the other.
TEST(ClosestPointToTriangle, BothMethodsAgreeOnEveryRegion) {
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
    struct Case {
        const char* name;
        Vector3 query;
        Vector3 expected;
    };
    // The first query sits exactly on a region border: for (2, -1, 0) s is 2 and t is -1, and
    // their sum equals det, which is 1. A comparison that sends it to the wrong branch would
    // return a point other than p1.
    const std::vector<Case> cases = {
        {"beyond p1 (s + t = det, t < 0)", {2, -1, 0}, p1},
        {"above the inside", {0.25f, 0.25f, 1}, {0.25f, 0.25f, 0}},
        {"on the triangle", {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}},
        {"past p0", {-1, -1, 0}, p0},
        {"past p2", {-0.5f, 3, 0}, p2},
        {"off the hypotenuse", {1, 1, 0}, {0.5f, 0.5f, 0}},
        {"off edge p0 p1", {0.5f, -2, 0.5f}, {0.5f, 0, 0}},
        {"off edge p0 p2", {-2, 0.5f, 0}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 first, second;
        DRCM::ClosestPointToTriangle(c.query, p0, p1, p2, first);
        DRCM::ClosestPointToTriangle2(c.query, p0, p1, p2, second);
        ExpectNear(first, c.expected);
        ExpectNear(second, c.expected);
    }
}

TEST(AABBSweptSphereIntersect, GrownBoxSlabsAndAStrictLength) {
    const engine::Bounds box{{0, 0, 10}, {1, 1, 1}};
    struct Case {
        const char* name;
        Vector3 from, to;
        bool hit;
        Vector3 point;
    };
    // The box spans z 9 to 11, and growing it by the radius 0.5 moves the near face to 8.5, which
    // is where the sphere's centre is at contact. A move to z 8 ends before it, and x 3 lies
    // outside the grown side at 1.5. From a start inside, the contact found is still 8.5, behind
    // the start at z 10, so it is not a point on the path.
    const std::vector<Case> cases = {
        {"reaches the grown face", {0, 0, 0}, {0, 0, 20}, true, {0, 0, 8.5f}},
        {"stops short", {0, 0, 0}, {0, 0, 8}, false, {0, 0, 8.5f}},
        {"passes beside", {3, 0, 0}, {3, 0, 20}, false, {0, 0, 0}},
        {"no move", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 0}},
        {"starts inside: contact behind the start", {0, 0, 10}, {0, 0, 14}, true, {0, 0, 8.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 point;
        EXPECT_EQ(DRCM::AABBSweptSphereIntersect(0.5f, c.from, c.to, box, point), c.hit);
        // The point is compared for hits only; in the other rows the expected point is not used.
        if (c.hit) ExpectNear(point, c.point);
    }
}

}  // namespace
}  // namespace shottest
