#pragma once
// 2D shapes in world space (the x, y plane) and the tests the 2D colliders
// share: point containment, ray casts and the contact between two shapes.
// A box is oriented: a centre, a unit x axis (its y axis is the x axis turned
// a quarter anticlockwise) and half extents.

#include <optional>

#include "engine/math/vector2.h"

namespace engine {

struct Shape2D {
    enum class Kind { Box, Circle };

public:  // construction
    [[nodiscard]] static Shape2D MakeBox(Vector2 center, Vector2 axisX, Vector2 half) noexcept;
    [[nodiscard]] static Shape2D MakeCircle(Vector2 center, float radius) noexcept;

public:  // queries
    [[nodiscard]] Vector2 AxisY() const noexcept { return {-axisX.y, axisX.x}; }
    // Points on the edge count as inside.
    [[nodiscard]] bool Contains(Vector2 point) const noexcept;
    // Half size of the world box around the shape.
    [[nodiscard]] Vector2 BoundsExtents() const noexcept;

public:
    Kind kind = Kind::Circle;
    Vector2 center;
    Vector2 axisX{1, 0};
    Vector2 half;      // box
    float radius = 0;  // circle
};

struct RayHit2D {
    float distance = 0;
    Vector2 normal;
};

// A ray with a unit `direction` (or zero, for a point test). A ray that
// starts inside the shape hits it at distance 0 with the normal facing back
// along the ray (zero for a point test).
[[nodiscard]] std::optional<RayHit2D> Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction,
                                              float maxDistance) noexcept;

// How far two shapes overlap: the unit normal points from `a` towards `b`,
// and moving `b` by normal * depth separates them. None unless they
// overlap by more than nothing.
struct Contact2D {
    Vector2 normal;
    float depth = 0;
};
[[nodiscard]] std::optional<Contact2D> Collide(const Shape2D& a, const Shape2D& b) noexcept;

}  // namespace engine
