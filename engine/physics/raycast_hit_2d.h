#pragma once
// The record of one 2D ray hit. Tests as true when it names a collider that
// still exists. An empty record has every value zero and no collider.

#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
public:  // what was hit; none for an empty record or a destroyed collider
    [[nodiscard]] Collider2D* collider() const noexcept { return hitCollider.Get(); }
    [[nodiscard]] Transform* transform() const noexcept;
    [[nodiscard]] Rigidbody2D* rigidbody() const noexcept;
    explicit operator bool() const noexcept { return hitCollider.IsAlive(); }

public:  // where, in world space
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    // The distance as a share of the cast's length; 0 for an endless cast.
    float fraction = 0;
    Ref<Collider2D> hitCollider;
};

}  // namespace engine
