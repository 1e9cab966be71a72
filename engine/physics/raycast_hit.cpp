/*
 * Looks up what a ray hit through the stored collider handle on each call, so the answers become
 * null once that collider is destroyed.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? &hit->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

// Null also for a live collider without a body.
Rigidbody* RaycastHit::rigidbody() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
