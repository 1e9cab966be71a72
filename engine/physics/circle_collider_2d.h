#pragma once
// A circle around the local `offset`. It stays a circle under any scale: its
// world radius is `radius` times the larger absolute world scale of x and y.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:  // settings, local
    float radius = 0.5f;

private:
    [[nodiscard]] Shape2D WorldShape() const override;
};

}  // namespace engine
