/*
 * Turns the sprite to the camera each frame, then scales its starting size by the view height at
 * its distance.
 */
#include "game/sequences/look_at_player_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "game/player/weapon/camera_holder.h"

namespace {
constexpr float kNearestSizingDistance = 20;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void LookAtPlayerCamera::OnConstruct() {
    tr = &transform();
    barStartScale = tr->localScale();
}

void LookAtPlayerCamera::FrameUpdate() {
    const engine::Camera* camera = CameraHolder::GetFPSCam();
    if (camera == nullptr || tr == nullptr) return;
    tr->LookAt(camera->transform());
    ResizeSpriteToScreen(camera->transform(), camera->fieldOfView);
}

void LookAtPlayerCamera::ResizeSpriteToScreen(const engine::Transform& camera, float fieldOfView) {
    const float d =
        std::max(engine::Vector3::Distance(tr->position(), camera.position()), kNearestSizingDistance);
    // The height the view covers at distance d; growing with it cancels perspective. At 60
    // degrees, multiplier2 of 1 and d of 20, h is about 23.1.
    const float h = 2 * d * std::tan(fieldOfView * multiplier2 * 0.5f * kDegToRad);
    tr->SetLocalScale(barStartScale * (h * multiplier));
}
