#pragma once
// Ray tests against the primitive shapes, shared by the colliders. Every test
// takes the ray's parameter as its distance: with a unit direction that is a
// distance in the ray's space. A ray that starts inside a solid shape does not
// hit it (it would only meet the surface on the way out); one that starts on
// the surface heading in hits at 0.

#include <optional>

#include "engine/math/vector3.h"

namespace engine::raytest {

struct ShapeHit {
    float distance = 0;
    Vector3 normal;  // outward; unit for spheres and capsules, an axis for boxes
};

// `direction` must be unit length for the normal to be exact.
[[nodiscard]] std::optional<ShapeHit> Sphere(Vector3 origin, Vector3 direction, Vector3 center, float radius,
                                             float maxDistance) noexcept;
// The capsule around the segment from `a` to `b`.
[[nodiscard]] std::optional<ShapeHit> Capsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b,
                                              float radius, float maxDistance) noexcept;
// An axis-aligned box in its own space; `direction` need not be unit length.
[[nodiscard]] std::optional<ShapeHit> Box(Vector3 origin, Vector3 direction, Vector3 center, Vector3 halfSize,
                                          float maxDistance);
// The front of triangle a, b, c only: the side its clockwise winding faces
// (the normal Cross(b - a, c - a)). The normal is left to the caller.
[[nodiscard]] std::optional<float> FrontOfTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b,
                                                   Vector3 c, float maxDistance) noexcept;

}  // namespace engine::raytest
