#pragma once
// A test of facing and elevation: each frame places a marker at the offset a
// holder's facing gives over the horizontal distance between two points, and
// turns the second point towards the first.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class AngleTest final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // queries
    // The elevation of `target` seen from `tOrigin`, in radians: π/2 straight
    // above, 0 level. Two objects at one place are taken as level.
    [[nodiscard]] static float CalculateAngle(const engine::Transform& tOrigin,
                                              const engine::Transform& target);

public:
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::Transform> p1;
    engine::Ref<engine::Transform> p2;
    engine::Ref<engine::Transform> deb1;
};
