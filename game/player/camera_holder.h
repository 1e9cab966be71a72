#pragma once
// The mission scene's cameras, as far as the tutorial needs them: the camera
// that draws the in-game interface. The rest of the holder is not built yet.

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class CameraHolder {
public:
    static inline engine::Ref<engine::Camera> guiCamera;

    CameraHolder() = delete;
};
