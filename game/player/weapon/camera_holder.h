#pragma once
// The mission's cameras. So far only the gun-view camera the look controller
// switches on and off.

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class CameraHolder {
public:
    static inline engine::Ref<engine::Camera> gunCamera;

    static void ResetForTesting() noexcept { gunCamera = {}; }

    CameraHolder() = delete;
};
