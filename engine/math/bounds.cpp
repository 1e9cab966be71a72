/*
 * Implements an axis-aligned box kept as a centre and half-sizes. Queries work on the two corners
 * derived from these, and growing the box to take in a point or another box goes back through
 * SetMinMax, which turns corners into centre and half-sizes again.
 */
#include "engine/math/bounds.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

// Faces count as inside.
bool Bounds::Contains(Vector3 point) const noexcept {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Boxes overlap only if their ranges meet on all three axes; merely touching is enough.
bool Bounds::Intersects(const Bounds& other) const noexcept {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const noexcept {
    // Intersect the ray's parameter range with each pair of parallel faces in turn. An axis the
    // ray does not move along (no division by zero) only checks that the origin is between
    // the faces.
    distance = 0.0f;
    const Vector3 lo = min();
    const Vector3 hi = max();
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    const std::array<float, 3> origins = {ray.origin.x, ray.origin.y, ray.origin.z};
    const std::array<float, 3> directions = {ray.direction.x, ray.direction.y, ray.direction.z};
    const std::array<float, 3> lows = {lo.x, lo.y, lo.z};
    const std::array<float, 3> highs = {hi.x, hi.y, hi.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float origin = origins[axis];
        const float direction = directions[axis];
        if (std::abs(direction) < 1e-12f) {
            if (origin < lows[axis] || origin > highs[axis]) {
                return false;
            }
            continue;
        }
        // Distances along the ray, in multiples of the direction's length. For faces at 2 and 4,
        // origin 6 and direction -1, these come out as 4 and 2, so the swap puts the nearer face
        // first.
        float near = (lows[axis] - origin) / direction;
        float far = (highs[axis] - origin) / direction;
        if (near > far) {
            std::swap(near, far);
        }
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        // The ray leaves one pair of faces before it enters another, so it misses the box.
        if (entry > exit) {
            return false;
        }
    }
    if (exit < 0.0f) {
        return false;  // the whole box lies behind the origin
    }
    // Entry is still infinite only if every axis was skipped, a ray with no direction starting in
    // the box. For an origin inside the box, the distance is otherwise negative or zero.
    distance = entry == Mathf::NegativeInfinity ? 0.0f : entry;
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const noexcept {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

float Bounds::SqrDistance(Vector3 point) const noexcept {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

Vector3 Bounds::ClosestPoint(Vector3 point) const noexcept {
    // Clamps each axis separately. A point inside comes back unchanged, which makes its
    // SqrDistance 0.
    return Vector3::Min(Vector3::Max(point, min()), max());
}

void Bounds::SetMinMax(Vector3 minCorner, Vector3 maxCorner) noexcept {
    // The centre uses the new extents, so they are set first: corners 2 and 6 give extents 2, then
    // centre 4.
    extents = (maxCorner - minCorner) * 0.5f;
    center = minCorner + extents;
}

void Bounds::Encapsulate(Vector3 point) noexcept {
    // Both corners are computed before the call, so they still see the old box.
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) noexcept {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) noexcept {
    // The amount is added to the full size, half on each side: a width of 2 expanded by 2 becomes
    // 4, with extents going from 1 to 2.
    extents += Vector3::one() * (amount * 0.5f);
}

void Bounds::Expand(Vector3 amount) noexcept {
    extents += amount * 0.5f;
}

}  // namespace engine
