#pragma once
// A constant turntable: the object turns about its own up axis at `speed`
// degrees per second while `rotateEnabled`.

#include "engine/core/component.h"

class GunRotation final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:               // settings
    float speed = 1;  // degrees per second
    bool rotateEnabled = true;
};
