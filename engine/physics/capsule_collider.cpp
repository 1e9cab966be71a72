/*
 * Reduces the capsule to a world segment and radius, from which the bounds, ray cast and convex
 * shape are all built. Each query computes the segment anew, so transform and setting changes need
 * no notification.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/transform.h"

namespace engine {

void CapsuleCollider::SetDirection(int value) {
    // WorldSegment indexes vectors with axis, so it must stay within 0 to 2; a rejected value
    // leaves the old one in place.
    if (value < 0 || value > 2) {
        throw std::invalid_argument("A capsule's direction is 0, 1 or 2, not " + std::to_string(value));
    }
    axis = value;
}

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    const float along = std::abs(scale[axis]);
    // The remainders pick the other two axes: for axis 2 they are 0 and 1.
    const float across = Mathf::Max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    const float worldRadius = std::abs(radius) * across;
    // At scale 1, height 2 and radius 0.5 give 1 - 0.5 = 0.5. Height 0.5 gives -0.25, raised to 0,
    // so both ends meet in a sphere.
    const float halfSegment = Mathf::Max(std::abs(height) * along * 0.5f - worldRadius, 0.0f);
    Vector3 localAxis;
    localAxis[axis] = 1;
    const Vector3 worldAxis = own.rotation() * localAxis;
    const Vector3 middle = own.TransformPoint(center);
    return Segment{middle - worldAxis * halfSegment, middle + worldAxis * halfSegment, worldRadius};
}

Bounds CapsuleCollider::ShapeBounds() const {
    const Segment segment = WorldSegment();
    const Vector3 r{segment.radius, segment.radius, segment.radius};
    Bounds box;
    // The ends may lie in either order on an axis, so each corner is picked per component.
    box.SetMinMax(Vector3::Min(segment.a, segment.b) - r, Vector3::Max(segment.a, segment.b) + r);
    return box;
}

std::optional<raytest::ShapeHit> CapsuleCollider::IntersectRay(Vector3 origin, Vector3 rayDirection,
                                                               float maxDistance) const {
    const Segment segment = WorldSegment();
    return raytest::Capsule(origin, rayDirection, segment.a, segment.b, segment.radius, maxDistance);
}

std::optional<ConvexShape> CapsuleCollider::WorldConvex() const {
    const Segment segment = WorldSegment();
    return ConvexShape::MakeCapsule(segment.a, segment.b, segment.radius);
}

}  // namespace engine
