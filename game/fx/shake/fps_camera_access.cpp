/*
 * Lets the camera shakes work with or without a first-person camera: field of view and transform
 * go to CameraHolder's camera when there is one, otherwise to the engine's main camera.
 */
#include "game/fx/shake/fps_camera_access.h"

#include "game/player/weapon/camera_holder.h"

namespace FpsCameraAccess {

void SetFirstPersonFov(float fov) {
    if (CameraHolder::GetFPSCam() != nullptr) {
        CameraHolder::SetFPSCamFov(fov);
    } else if (engine::Camera* camera = engine::Camera::main()) {
        camera->fieldOfView = fov;
    }
}

engine::Transform* FirstPersonTransform() {
    engine::Camera* camera = CameraHolder::GetFPSCam();
    if (camera == nullptr) camera = engine::Camera::main();
    return camera != nullptr ? &camera->transform() : nullptr;
}

engine::Camera* GunViewCamera() {
    // No fallback to the main camera here, so callers must handle null.
    return CameraHolder::gunCamera.Get();
}

}  // namespace FpsCameraAccess
