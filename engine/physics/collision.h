#pragma once
// What a physics listener hears about a contact: the other side of it. The
// records are built for one delivery; keep the handles, not the record.

#include "engine/core/ref.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Rigidbody2D;
class Transform;

// A 3D contact, as seen from one side: `collider` is the other side's.
struct Collision {
    [[nodiscard]] Collider* collider() const noexcept { return other.Get(); }
    [[nodiscard]] Rigidbody* rigidbody() const noexcept;
    [[nodiscard]] GameObject* gameObject() const noexcept;
    [[nodiscard]] Transform* transform() const noexcept;

    Ref<Collider> other;
};

// A 2D contact, as seen from one side: `collider` is the other side's,
// `otherCollider` the listener's own.
struct Collision2D {
    [[nodiscard]] Collider2D* collider() const noexcept { return other.Get(); }
    [[nodiscard]] Collider2D* otherCollider() const noexcept { return self.Get(); }
    [[nodiscard]] Rigidbody2D* rigidbody() const noexcept;
    [[nodiscard]] Rigidbody2D* otherRigidbody() const noexcept;
    [[nodiscard]] GameObject* gameObject() const noexcept;
    [[nodiscard]] Transform* transform() const noexcept;

    Ref<Collider2D> other;
    Ref<Collider2D> self;
};

}  // namespace engine
