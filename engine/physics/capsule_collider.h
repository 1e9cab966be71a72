#pragma once
// A capsule along one local axis (`direction`: 0 x, 1 y, 2 z) through the
// local `center`; `height` is its full length, caps included. Under scale it
// stays a capsule: the length scales with the object's absolute world scale
// along the capsule's axis, the radius with the larger of the other two. A
// height below twice the radius leaves a sphere.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:  // settings with a rule
    [[nodiscard]] int direction() const noexcept { return axis; }
    // 0, 1 or 2; anything else is a programmer error (std::invalid_argument).
    void SetDirection(int value);

public:  // world shape: the segment between the caps' centres, and the radius
    struct Segment {
        Vector3 a;
        Vector3 b;
        float radius = 0;
    };
    [[nodiscard]] Segment WorldSegment() const;

public:  // settings, local space
    Vector3 center;
    float radius = 0.5f;
    float height = 2;

private:
    [[nodiscard]] Bounds ShapeBounds() const override;
    [[nodiscard]] std::optional<raytest::ShapeHit> IntersectRay(Vector3 origin, Vector3 rayDirection,
                                                                float maxDistance) const override;
    [[nodiscard]] std::optional<ConvexShape> WorldConvex() const override;

    int axis = 1;
};

}  // namespace engine
