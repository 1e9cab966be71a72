/*
 * Places the sphere in world space for the collider queries. Bounds, ray test and convex shape are
 * all built from WorldCenter and WorldRadius, which read the transform on each call, so a moved or
 * rescaled object needs no update here.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const {
    return transform().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    const Vector3 scale = transform().lossyScale();
    // Absolute values keep mirrored scales usable: radius 0.5 under scale (1, -4, 2) gives 2.
    return std::abs(radius) * Mathf::Max(std::abs(scale.x), Mathf::Max(std::abs(scale.y), std::abs(scale.z)));
}

Bounds SphereCollider::ShapeBounds() const {
    const float r = WorldRadius();
    return Bounds{WorldCenter(), Vector3{r, r, r}};
}

std::optional<raytest::ShapeHit> SphereCollider::IntersectRay(Vector3 origin, Vector3 direction,
                                                              float maxDistance) const {
    return raytest::Sphere(origin, direction, WorldCenter(), WorldRadius(), maxDistance);
}

std::optional<ConvexShape> SphereCollider::WorldConvex() const {
    return ConvexShape::MakeSphere(WorldCenter(), WorldRadius());
}

}  // namespace engine
