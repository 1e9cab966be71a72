#pragma once
// The gun of the running mission. So far only the gamepad zoom the input
// reader hands on and the zoom curve the scope's field of view follows.

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"

class GunController final : public engine::Component {
public:
    // The zoom stick's value of this frame, -1..1; the scope zoom acts on it.
    void ZoomWithJoystick(float value) noexcept { joystickZoom = value; }

    float joystickZoom = 0;
    engine::AnimationCurve zoomFovCurve;  // zoom level to scoped field of view, degrees
};
