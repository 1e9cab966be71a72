/*
 * Draws a button and routes its press: an armed press starts the kill cam through GameController,
 * and otherwise two animators get their start triggers.
 */
#include "game/sequences/kill_shot.h"

#include "engine/base/log.h"
#include "engine/math/rect.h"
#include "engine/ui/gui.h"
#include "game/core/static_reset.h"
#include "game/mission/game_controller.h"
#include "game/player/weapon.h"

namespace {
const StaticReset kReset{"KillShot", &KillShot::ResetForTesting};
}  // namespace

void KillShot::DrawImmediateGui() {
    if (engine::GUI::Button(engine::Rect{80, 80, 80, 80}, engine::GUIContent("klik"))) Press();
}

void KillShot::Press() {
    if (killCamShot && allowRealKillCam) {
        // What the weapon's kill-cam shot does, on the resolver's last best hit.
        if (weapon) GameController::StartKillCam();
        // Returns even when no weapon is set, so an armed press does not also play the animations.
        return;
    }
    if (killCamShot) engine::LogWarning("KillShot: the real kill cam is armed only in test scenes");
    if (engine::Animator* cams = animCams.Get()) cams->SetTrigger("KillStart");
    if (engine::Animator* muzzle = animMuzzle.Get()) muzzle->SetTrigger("KillStartM");
}
