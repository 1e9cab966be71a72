/*
 * Resolves the collider handles of a contact record into the body, object and transform a listener
 * asks for. Each accessor reads its handle once and gives null when the collider is gone, so
 * listeners must check the result.
 */
#include "engine/physics/collision.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Rigidbody* Collision::rigidbody() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

Transform* Collision::transform() const noexcept {
    const Collider* hit = collider();
    return hit != nullptr ? &hit->transform() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const noexcept {
    // Null has two meanings here: the other collider is gone, or it has no Rigidbody2D up its
    // parents.
    const Collider2D* hit = collider();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collision2D::otherRigidbody() const noexcept {
    // Goes through `self`, so this is the body on the listener's own side of the contact.
    const Collider2D* own = otherCollider();
    return own != nullptr ? own->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const noexcept {
    const Collider2D* hit = collider();
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

Transform* Collision2D::transform() const noexcept {
    const Collider2D* hit = collider();
    return hit != nullptr ? &hit->transform() : nullptr;
}

}  // namespace engine
