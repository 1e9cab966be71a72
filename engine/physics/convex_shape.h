#pragma once
// Convex volumes for overlap tests: a polytope core (a box under any affine
// map, a segment or point, a triangle) grown by a radius. Spheres and
// capsules are a point or segment with a radius, so every pair of colliders
// reduces to the distance between two cores, which GJK finds exactly in a few
// iterations because the cores have corners. World space throughout.

#include <array>

#include "engine/math/vector3.h"

namespace engine {

struct ConvexShape {
    enum class Kind { Box, Segment, Triangle };

public:  // construction
    // A box: its centre and the three half-axis vectors (axis times half size).
    [[nodiscard]] static ConvexShape MakeBox(Vector3 center, const std::array<Vector3, 3>& halfAxes) noexcept;
    [[nodiscard]] static ConvexShape MakeCapsule(Vector3 a, Vector3 b, float radius) noexcept;
    [[nodiscard]] static ConvexShape MakeSphere(Vector3 center, float radius) noexcept;
    [[nodiscard]] static ConvexShape MakeTriangle(Vector3 a, Vector3 b, Vector3 c) noexcept;

public:  // queries
    // The core's farthest point along `direction` (which need not be unit).
    [[nodiscard]] Vector3 CoreSupport(Vector3 direction) const noexcept;
    [[nodiscard]] Vector3 CoreCenter() const noexcept;

public:
    Kind kind = Kind::Segment;
    Vector3 center;                 // box
    std::array<Vector3, 3> axes{};  // box half-axes, or the segment's / triangle's points
    float radius = 0;
};

// Whether the two volumes share a point; touching surfaces count.
[[nodiscard]] bool Overlap(const ConvexShape& a, const ConvexShape& b) noexcept;
// The distance between the two cores (0 when they intersect).
[[nodiscard]] float CoreDistance(const ConvexShape& a, const ConvexShape& b) noexcept;

}  // namespace engine
