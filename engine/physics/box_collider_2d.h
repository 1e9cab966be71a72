#pragma once
// A rectangle of local `size` around the local `offset`.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:  // settings, local
    Vector2 size = Vector2::one();

private:
    [[nodiscard]] Shape2D WorldShape() const override;
};

}  // namespace engine
