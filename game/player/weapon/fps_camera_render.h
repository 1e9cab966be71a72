#pragma once
// The first-person camera's render hooks. None of them does anything: the
// scope picture is drawn on request by the camera holder instead.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class FpsCameraRender final : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    bool setOnce = false;
};
