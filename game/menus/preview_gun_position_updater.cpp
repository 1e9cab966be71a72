/*
 * Keeps the offer camera's preview holder lined up with this object and tells that camera when the
 * view starts and stops using it. The holder is moved in the late update, so it follows the
 * position this object reached in the same frame.
 */
#include "game/menus/preview_gun_position_updater.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/menus/special_offer_cam.h"

namespace {
// The x, left of the origin, at which the push reaches maxOffset (for the default 0.6).
constexpr float kFullOffsetX = -1.7f;
}  // namespace

void PreviewGunPositionUpdater::OnActivated() {
    SpecialOfferCam* cam = SpecialOfferCam::instance.Get();
    countedByCam = cam != nullptr;
    if (cam != nullptr) cam->Enable();
}

void PreviewGunPositionUpdater::OnDeactivated() {
    // The exchange clears the flag even at shutdown, so one Enable is never answered by two
    // Disable calls.
    const bool counted = std::exchange(countedByCam, false);
    if (isShuttingDown || !counted) return;
    if (SpecialOfferCam* cam = SpecialOfferCam::instance.Get()) cam->Disable();
}

engine::Vector3 PreviewGunPositionUpdater::HolderPosition(engine::Vector3 holder) const noexcept {
    const engine::Vector3 at = transform().position();
    // With maxOffset 0.6, x = -1.7 gives t = 0.6 and a push of 0.36, so the holder stands at
    // -1.34. The full 0.6 applies from about x = -2.83 leftwards; a positive x gives a negative
    // ratio, which clamps to no push.
    const float t = std::clamp(at.x * maxOffset / kFullOffsetX, 0.0f, 1.0f);
    return {at.x + maxOffset * t, at.y, holder.z};
}

void PreviewGunPositionUpdater::LateFrameUpdate() {
    const SpecialOfferCam* cam = SpecialOfferCam::instance.Get();
    engine::GameObject* holder = cam != nullptr ? cam->previewHolder.Get() : nullptr;
    if (holder == nullptr) return;
    pos = HolderPosition(holder->transform().position());
    holder->transform().SetPosition(pos);
}
