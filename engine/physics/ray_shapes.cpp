/*
 * Finds where a ray first enters a sphere, capsule or axis-aligned box, or crosses the front of a
 * triangle. The functions share no state, and a miss is an empty optional. Capsule combines a side
 * test without caps and a Sphere test at each end, keeping the nearest hit. Box and
 * FrontOfTriangle accept a direction of any length and measure distance in multiples of it, while
 * Sphere, and so Capsule, needs a unit one.
 */
#include "engine/physics/ray_shapes.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine::raytest {

// Solves t*t + 2*along*t + outside = 0 and takes the smaller root; the missing factor on t*t is
// why the direction must be unit. From (0,0,-5) along +z to a unit sphere at the origin, along is
// -5, outside 24 and the discriminant 1, giving distance 4.
std::optional<ShapeHit> Sphere(Vector3 origin, Vector3 direction, Vector3 center, float radius,
                               float maxDistance) noexcept {
    const Vector3 offset = origin - center;
    const float along = Vector3::Dot(offset, direction);
    const float outside = offset.sqrMagnitude() - radius * radius;
    if (outside < 0 || along > 0) return std::nullopt;  // inside, or outside and heading away
    const float discriminant = along * along - outside;
    if (discriminant < 0) return std::nullopt;
    // For a start on the surface, rounding could leave the root slightly below zero; the clamp
    // makes it a hit at 0.
    const float distance = Mathf::Max(-along - std::sqrt(discriminant), 0.0f);
    if (distance > maxDistance) return std::nullopt;
    const Vector3 normal = (origin + direction * distance - center).normalized();
    return ShapeHit{distance, normal};
}

namespace {

// The side of the cylinder between the capsule's ends, without its caps.
std::optional<ShapeHit> CylinderSide(Vector3 origin, Vector3 direction, Vector3 a, Vector3 axis, float length,
                                     float radius) noexcept {
    const Vector3 start = origin - a;
    const Vector3 flatStart = start - axis * Vector3::Dot(start, axis);
    // Dropping the axis part leaves a ray against a circle. The flattened direction is not
    // normalized again, so the root is still a distance along the original ray.
    const Vector3 flatDirection = direction - axis * Vector3::Dot(direction, axis);
    const float quadratic = flatDirection.sqrMagnitude();
    if (quadratic < 1e-12f) return std::nullopt;  // along the axis: only the caps can be met
    const float linear = Vector3::Dot(flatStart, flatDirection);
    const float constant = flatStart.sqrMagnitude() - radius * radius;
    const float discriminant = linear * linear - quadratic * constant;
    if (discriminant < 0) return std::nullopt;
    const float distance = (-linear - std::sqrt(discriminant)) / quadratic;
    // The near root lies behind the origin, for example when the start is within the endless
    // cylinder but beyond an end; only the caps can be entered then.
    if (distance < 0) return std::nullopt;
    const float height = Vector3::Dot(start + direction * distance, axis);
    if (height < 0 || height > length) return std::nullopt;
    return ShapeHit{distance, ((flatStart + flatDirection * distance) / radius).normalized()};
}

float SqrDistanceToSegment(Vector3 point, Vector3 a, Vector3 b) noexcept {
    const Vector3 segment = b - a;
    const float lengthSquared = segment.sqrMagnitude();
    const float t =
        lengthSquared > 0 ? Mathf::Clamp01(Vector3::Dot(point - a, segment) / lengthSquared) : 0.0f;
    return (point - (a + segment * t)).sqrMagnitude();
}

}  // namespace

std::optional<ShapeHit> Capsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius,
                                float maxDistance) noexcept {
    // This must cover the whole capsule: a start in the middle can be outside both end spheres,
    // and would otherwise hit one of them from within.
    if (SqrDistanceToSegment(origin, a, b) < radius * radius) return std::nullopt;
    // From outside, the first entry into the union of the side and the two end
    // spheres is the earliest entry into any of them.
    std::optional<ShapeHit> best;
    // Applies the distance limit for CylinderSide too, which does not take one.
    auto keep = [&](const std::optional<ShapeHit>& hit) {
        if (hit && hit->distance <= maxDistance && (!best || hit->distance < best->distance)) best = hit;
    };
    const float length = Vector3::Distance(a, b);
    // Nearly equal ends would make this division blow up; the end spheres alone then describe the
    // shape.
    if (length > 1e-6f) keep(CylinderSide(origin, direction, a, (b - a) / length, length, radius));
    keep(Sphere(origin, direction, a, radius, maxDistance));
    keep(Sphere(origin, direction, b, radius, maxDistance));
    return best;
}

// Intersects the ray's spans between the three pairs of faces: the latest entry is the hit,
// provided it comes before the earliest exit. With half size 1 at the origin, a start at (-5,0,0)
// and direction (2,0,0) give entry 2, exit 3 and normal (-1,0,0).
std::optional<ShapeHit> Box(Vector3 origin, Vector3 direction, Vector3 center, Vector3 halfSize,
                            float maxDistance) {
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    Vector3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = origin[axis];
        const float step = direction[axis];
        const float low = center[axis] - halfSize[axis];
        const float high = center[axis] + halfSize[axis];
        if (std::abs(step) < 1e-12f) {
            if (start < low || start > high) return std::nullopt;
            continue;
        }
        float near = (low - start) / step;
        float far = (high - start) / step;
        if (near > far) std::swap(near, far);
        // Strictly greater, so a ray meeting an edge or corner keeps the normal of the lowest
        // axis.
        if (near > entry) {
            entry = near;
            normal = Vector3::zero();
            normal[axis] = step > 0 ? -1.0f : 1.0f;
        }
        exit = Mathf::Min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    // A negative entry means the ray starts inside (or has no direction at all).
    if (entry < 0 || entry > maxDistance) return std::nullopt;
    return ShapeHit{entry, normal};
}

std::optional<float> FrontOfTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c,
                                     float maxDistance) noexcept {
    // Moller-Trumbore. The determinant is -Dot(direction, face normal): it is
    // positive exactly when the ray meets the front.
    const Vector3 edge1 = b - a;
    const Vector3 edge2 = c - a;
    const Vector3 p = Vector3::Cross(direction, edge2);
    const float determinant = Vector3::Dot(edge1, p);
    // Also drops edge-on rays and triangles without area, so the division below never sees zero.
    if (determinant <= 0) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vector3 start = origin - a;
    // u and v are the weights of b and c at the crossing; both must be non-negative with a sum of
    // at most 1, so points on the edges count as hits.
    const float u = Vector3::Dot(start, p) * inverse;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 q = Vector3::Cross(start, edge1);
    const float v = Vector3::Dot(direction, q) * inverse;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float distance = Vector3::Dot(edge2, q) * inverse;
    if (distance < 0 || distance > maxDistance) return std::nullopt;
    return distance;
}

}  // namespace engine::raytest
