/*
 * Answers through the collider handle at call time rather than from stored pointers; a null
 * rigidbody can still belong to a valid hit.
 */
#include "engine/physics/raycast_hit_2d.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Transform* RaycastHit2D::transform() const noexcept {
    const Collider2D* hit = collider();
    return hit != nullptr ? &hit->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const noexcept {
    const Collider2D* hit = collider();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
