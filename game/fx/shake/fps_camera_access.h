#pragma once
// What the camera shakes need of the mission's cameras: the first-person
// camera's field of view and placement, and the gun-view camera.

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

namespace FpsCameraAccess {

void SetFirstPersonFov(float fov);
// None outside a mission.
[[nodiscard]] engine::Transform* FirstPersonTransform();
[[nodiscard]] engine::Camera* GunViewCamera();

}  // namespace FpsCameraAccess
