#pragma once
// A box in the object's space: `center` and `size` are local, and the
// object's whole transform (rotation, any scale) shapes it in the world.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:  // settings, local space
    Vector3 center;
    Vector3 size = Vector3::one();

private:
    [[nodiscard]] Bounds ShapeBounds() const override;
    [[nodiscard]] std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 direction,
                                                                float maxDistance) const override;
    [[nodiscard]] std::optional<ConvexShape> WorldConvex() const override;
};

}  // namespace engine
