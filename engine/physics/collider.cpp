/*
 * Enters colliders in the physics scene on activation, removes them on deactivation, and answers
 * the queries common to all shapes, leaving the geometry to the overrides.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Collider::OnActivated() {
    ++activationSerial;
    PhysicsScene::Ensure().Add(*this);
}

void Collider::OnDeactivated() {
    // Find may return null, in which case there is nothing to leave.
    if (PhysicsScene* scene = PhysicsScene::Find()) scene->Remove(*this);
}

bool Collider::TakesPart() const noexcept {
    return isActiveAndEnabled() && !gameObject().IsPendingDestroy();
}

Bounds Collider::bounds() const {
    return TakesPart() ? ShapeBounds() : Bounds{};
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    hit = RaycastHit{};
    // Makes distances world units whatever the ray's length; a direction too short to normalise
    // becomes zero and is refused below.
    const Vector3 direction = ray.direction.normalized();
    // The negated comparison also rejects a NaN distance, while 0 is accepted.
    if (!TakesPart() || direction == Vector3::zero() || !(maxDistance >= 0)) return false;
    const auto shapeHit = IntersectRay(ray.origin, direction, maxDistance);
    if (!shapeHit) return false;
    hit.point = ray.origin + direction * shapeHit->distance;
    hit.normal = shapeHit->normal;
    hit.distance = shapeHit->distance;
    hit.hitCollider = const_cast<Collider*>(
        this);  // NOLINT(cppcoreguidelines-pro-type-const-cast): a hit names its collider
    return true;
}

}  // namespace engine
