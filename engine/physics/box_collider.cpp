/*
 * Places a local box in the world for bounds, ray casts and convex tests. Each query reads the
 * transform and settings afresh.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/physics/local_space.h"

namespace engine {
namespace {

// Absolute values keep half extents non-negative: a size of -4 gives 2.
Vector3 Half(Vector3 size) noexcept {
    return {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
}

}  // namespace

Bounds BoxCollider::ShapeBounds() const {
    return LocalSpace(transform()).BoxToWorld(center, Half(size));
}

std::optional<raytest::ShapeHit> BoxCollider::IntersectRay(Vector3 origin, Vector3 direction,
                                                           float maxDistance) const {
    const LocalSpace space(transform());
    auto hit = raytest::Box(space.PointToLocal(origin), space.DirectionToLocal(direction), center, Half(size),
                            maxDistance);
    // Only the normal is turned back to world space; the distance is returned as the local test
    // gave it.
    if (hit) hit->normal = space.NormalToWorld(hit->normal);
    return hit;
}

std::optional<ConvexShape> BoxCollider::WorldConvex() const {
    const LocalSpace space(transform());
    return ConvexShape::MakeBox(space.PointToWorld(center), space.HalfAxes(Half(size)));
}

}  // namespace engine
