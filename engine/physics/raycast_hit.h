#pragma once
// The record of one ray hit against a 3D collider. A value: it holds a handle
// to the collider, so a hit kept past the collider's destruction reads as no
// hit instead of touching freed memory. An empty record (no hit) has every
// vector zero, distance 0 and no collider.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
public:  // what was hit; none for an empty record or a destroyed collider
    [[nodiscard]] Collider* collider() const noexcept { return hitCollider.Get(); }
    // The hit collider's own transform and object (not its rigidbody's).
    [[nodiscard]] Transform* transform() const noexcept;
    [[nodiscard]] GameObject* gameObject() const noexcept;
    [[nodiscard]] Rigidbody* rigidbody() const noexcept;
    explicit operator bool() const noexcept { return hitCollider.IsAlive(); }

public:  // where, in world space
    Vector3 point;
    Vector3 normal;  // unit, facing the side the ray came from
    float distance = 0;
    Ref<Collider> hitCollider;
};

}  // namespace engine
