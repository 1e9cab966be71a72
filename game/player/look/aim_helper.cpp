/*
 * Eases the marker back to startPos while aiming, once the hold-off has drained. Init has to run
 * first, since without tr nothing moves.
 */
#include "game/player/look/aim_helper.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void AimHelper::FrameUpdate() {
    if (buffor > 0) {
        // From 1 at speed 2 the hold-off lasts half a second. The last step may end below zero,
        // which AddBuffor's clamp corrects.
        buffor -= bufforEmptyingSpeed * engine::Time::deltaTime();
        return;
    }
    engine::Transform* marker = tr.Get();
    if (!aiming || marker == nullptr) return;
    marker->SetPosition(engine::Vector3::SmoothDamp(marker->position(), startPos, velocity, smoothTime,
                                                    maxSpeed, engine::Time::deltaTime()));
}

void AimHelper::Init() {
    tr = engine::Ref<engine::Transform>(transform());
}

void AimHelper::AddBuffor(float val) {
    buffor = std::clamp(buffor + val, 0.0f, maxBuffor);
}

void AimHelper::StartAim() {
    aiming = true;
    gameObject().SetActive(true);
    // A fresh aim starts without hold-off, dropping what an earlier one left.
    buffor = 0;
}

void AimHelper::StopAim() {
    aiming = false;
    gameObject().SetActive(false);
}

void AimHelper::SetStartPos(engine::Vector3 position) {
    startPos = position;
    transform().SetPosition(position);
}
