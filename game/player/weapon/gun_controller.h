#pragma once
// The gun of the running mission. So far only the gamepad zoom the input
// reader hands on.

#include "engine/core/component.h"

class GunController final : public engine::Component {
public:
    // The zoom stick's value of this frame, -1..1; the scope zoom acts on it.
    void ZoomWithJoystick(float value) noexcept { joystickZoom = value; }

    float joystickZoom = 0;
};
