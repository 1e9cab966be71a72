#pragma once
// The hand-held sway of the first-person camera: a pair of smooth noise
// values that drift with time. The look controller sets its speed while the
// scope is up; the gun loader sets its amount from the gun's stability.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

class CamSway final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // settings and state
    float m_SwaySpeed = 0.5f;
    float m_BaseSwayAmount = 0.5f;
    engine::Vector2 noise;  // each in [-amount/2, amount/2]
    float time = 0;
};
