#pragma once
// The mission's cameras: the gun-view camera the look controller switches on
// and off, and the first-person camera whose field of view the scope drives.

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class CameraHolder {
public:
    static inline engine::Ref<engine::Camera> gunCamera;
    static inline engine::Ref<engine::Camera> guiCamera;               // draws the in-game interface
    static inline engine::Ref<engine::Camera> fpsCloseDistanceCamera;  // the first-person world camera
    static inline float startFov = 0;  // degrees: where the scope picture's blend starts

    [[nodiscard]] static engine::Camera* GetFPSCam() noexcept { return fpsCloseDistanceCamera.Get(); }
    // The first-person field of view, also published to the shaders as "_CameraFOV";
    // left alone while a QTE forces the camera.
    static void SetFPSCamFov(float f);
    static void SetStartFOV();

    static void ResetForTesting() noexcept {
        gunCamera = {};
        guiCamera = {};
        fpsCloseDistanceCamera = {};
        startFov = 0;
    }

    CameraHolder() = delete;
};
