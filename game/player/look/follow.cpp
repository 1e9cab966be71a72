/*
 * Moves the scope overlay in two smoothed stages. Aim directions arrive through the static
 * onAimMove event and pull virtualAimPos; FrameUpdate then eases virtualPos towards that point
 * plus the camera sway and writes it to the local position. The velocity members carry the
 * smoothing from one frame to the next.
 */
#include "game/player/look/follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/static_reset.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/fps_controller.h"

namespace {
const StaticReset kReset{"Follow", &Follow::ResetForTesting};
}

void Follow::AimMoved(engine::Vector2 direction) {
    if (onAimMove) onAimMove.Fire(direction);
}

void Follow::OnConstruct() {
    haveLightRenderer = static_cast<bool>(scopeLightRenderer);
    onAimMove.Add(*this, &Follow::OnAimMove);
}

void Follow::OnActivated() {
    if (auto* time = TimeManager::Instance())
        time->RegisterItem(TimeManager::Timelines::Global, *this, false);
}

void Follow::OnDeactivated() {
    // On quitting, the time manager is not touched at all.
    if (isQuitting) return;
    // Leaving never makes a time manager.
    if (auto* time = TimeManager::_instance.Get())
        time->UnregisterItem(TimeManager::Timelines::Global, *this);
}

void Follow::FrameUpdate() {
    const GameGUI* hud = GameGUI::instance.Get();
    const FPSController* look = FPSController::instance.Get();
    if (hud == nullptr || !hud->isScopeActive || look == nullptr) return;
    const float dt = engine::Time::deltaTime();
    constexpr float kNoLimit = engine::Mathf::Infinity;
    // The further the aim point is from the centre, the shorter the smoothing time: with the
    // defaults, 0.5 of a maximum of 1 gives 0.2 seconds, between 0.3 and 0.1.
    dampX = engine::Mathf::Lerp(slowDampX, fastDampX, std::fabs(virtualAimPos.x) / maxXInclination);
    dampY = engine::Mathf::Lerp(slowDampY, fastDampY, std::fabs(virtualAimPos.y) / maxYInclination);
    const float ax = std::clamp(virtualAimPos.x, -maxXInclination, maxXInclination);
    const float ay = std::clamp(virtualAimPos.y, -maxYInclination, maxYInclination);
    const engine::Vector2 sway = camSway ? camSway.Get()->noise : engine::Vector2::zero();
    // With the defaults and no sway, a full inclination of 1 aims for an offset of 1 / 5 = 0.2.
    virtualPos.x = engine::Mathf::SmoothDamp(
        virtualPos.x, noiseMultiplier * sway.x + aimMultiplier * ax / xMult, velocityX, dampX, kNoLimit, dt);
    virtualPos.y = engine::Mathf::SmoothDamp(
        virtualPos.y, noiseMultiplier * sway.y + ay * aimMultiplier / yMult, velocityY, dampY, kNoLimit, dt);
    engine::Vector3 local = transform().localPosition();
    transform().SetLocalPosition({virtualPos.x, virtualPos.y, local.z});
    if (auto* light = scopeLightRenderer.Get()) {
        // A tenth of both view angles together: 20 and 50 degrees turn the light by 7.
        rot = look->rotX / 10 + look->rotY / 10;
        if (auto material = light->material()) material->SetFloat("_RotationDegrees", rot);
    }
}

void Follow::OnAimMove(engine::Vector2 dir) {
    if (!allowAimFollow) return;
    // Only x is negated here. A zero direction is a real target too: it draws the point back to
    // the centre, which is how a refused aim settles the overlay.
    virtualAimPos = engine::Vector2::SmoothDamp(virtualAimPos, {-dir.x, dir.y}, aimVelocity, aimDampTime,
                                                engine::Mathf::Infinity, engine::Time::deltaTime());
}

void Follow::StopTime(TimeManager::Timelines /*from*/) {
    globalTimeScale = 0;
}

void Follow::StartTime(TimeManager::Timelines /*from*/, float time) {
    globalTimeScale = time;
}

void Follow::SetTime(TimeManager::Timelines /*from*/, float time) {
    globalTimeScale = time;
}
