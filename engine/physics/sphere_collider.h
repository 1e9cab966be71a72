#pragma once
// A sphere around a local `center`. It stays a sphere under any scale: its
// world radius is `radius` times the largest of the object's three absolute
// world scale factors, so a non-uniform scale makes it as big as the widest
// axis, not an ellipsoid.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:  // world shape
    [[nodiscard]] Vector3 WorldCenter() const;
    [[nodiscard]] float WorldRadius() const;

public:  // settings, local space
    Vector3 center;
    float radius = 0.5f;

private:
    [[nodiscard]] Bounds ShapeBounds() const override;
    [[nodiscard]] std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 direction,
                                                                float maxDistance) const override;
    [[nodiscard]] std::optional<ConvexShape> WorldConvex() const override;
};

}  // namespace engine
