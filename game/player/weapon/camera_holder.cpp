#include "game/player/weapon/camera_holder.h"

#include "engine/render/shader.h"
#include "game/core/static_reset.h"
#include "game/mission/game_status_holder.h"

namespace {
const StaticReset kReset{"CameraHolder", &CameraHolder::ResetForTesting};
}

void CameraHolder::SetFPSCamFov(float f) {
    if (GameStatusHolder::qteForcing) return;
    if (engine::Camera* camera = GetFPSCam()) camera->fieldOfView = f;
    engine::Shader::SetGlobalFloat("_CameraFOV", f);
}

void CameraHolder::SetStartFOV() {
    if (const engine::Camera* camera = GetFPSCam()) startFov = camera->fieldOfView;
}
