/*
 * Plays, poses and skips the clips of a gun model and passes their events on to the menu, the gun
 * page and the global animation counter. Clips call the event methods by the names registered in
 * DeclareMethods, while a skip poses the end directly and restores by hand only the menu panes.
 */
#include "game/menus/upgrade_anim.h"

#include "engine/animation/animation_state.h"
#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "game/core/global.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/main_menu_controller.h"

void UpgradeAnim::DeclareMethods(engine::MethodTable& table) const {
    // These strings are what the clips' events look up, so renaming a method must leave its string
    // as it is or change the clips too.
    table.Add("SetAnimStartPositions", &UpgradeAnim::SetAnimStartPositions);
    table.Add("ResetToAnimStartState", &UpgradeAnim::ResetToAnimStartState);
    table.Add("SetGunNormalPos", &UpgradeAnim::SetGunNormalPos);
    table.Add("TurnParticleOn", &UpgradeAnim::TurnParticleOn);
    table.Add("ShowStatsWindow", &UpgradeAnim::ShowStatsWindow);
    table.Add("UpgradeAnimEnded", &UpgradeAnim::UpgradeAnimEnded);
    table.Add("AnimStats", &UpgradeAnim::AnimStats);
    table.Add("GunUpgradeHidePanes", &UpgradeAnim::GunUpgradeHidePanes);
    table.Add("GunUpgradeShowPanes", &UpgradeAnim::GunUpgradeShowPanes);
}

void UpgradeAnim::RunAnimation(std::string_view clip) {
    if (engine::Animation* player = anim.Get()) player->Play(clip);
}

void UpgradeAnim::RewindTo(std::string_view clip, float normalizedTime) {
    engine::Animation* player = anim.Get();
    if (player == nullptr) return;
    engine::AnimationState* state = player->State(clip);
    if (state == nullptr) return;
    player->Play(clip);
    state->SetWrapMode(engine::WrapMode::Once);
    // The time is a share of the clip's length: 0.5 of a 2 second clip is 1 second. Sample must
    // come before Stop, as it applies this time to the model. The clip keeps wrap mode Once
    // afterwards.
    state->SetTime(state->length() * normalizedTime);
    player->Sample();
    player->Stop();
}

void UpgradeAnim::SkipAnimation(std::string_view clip) {
    RewindTo(clip, 1.0f);
    // The flag keeps a skip from calling the menu when the panes were never hidden or are already
    // back.
    if (panesHidden) GunUpgradeShowPanes();
}

void UpgradeAnim::SetAnimStartPositions() {
    upgradeAnimStartPos = transform().localPosition();
    upgradeAnimStartRotEuler = transform().localEulerAngles();
}

void UpgradeAnim::ResetToAnimStartState() {
    // Needs an earlier SetAnimStartPositions; without it the model goes to the fields' initial
    // values.
    transform().SetLocalPosition(upgradeAnimStartPos);
    transform().SetLocalEulerAngles(upgradeAnimStartRotEuler);
}

void UpgradeAnim::SetGunNormalPos() {
    // The parent's position is taken, not the model's own; a model without a parent keeps the
    // previous value.
    if (const engine::Transform* parent = transform().parent()) normalGunPos = parent->localPosition();
}

void UpgradeAnim::TurnParticleOn() {
    if (engine::GameObject* effect = particle.Get()) effect->SetActive(true);
}

void UpgradeAnim::ShowStatsWindow() {
    // Raises the counter that UpgradeAnimEnded lowers, so the two events have to come in pairs.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
}

void UpgradeAnim::UpgradeAnimEnded() {
    GunUpgradeHelper::animEnded = true;
    Global::DecreaseAnimationCounter();
}

void UpgradeAnim::AnimStats() {
    if (!GunUpgradeHelper::animationActive) return;
    if (GunSelectionController* page = GunSelectionController::instance.Get()) page->RunStatsAnim(false);
}

// The clips play on the model, so their pane events reach the menu from here.
void UpgradeAnim::GunUpgradeHidePanes() {
    // Set even when no menu exists, so the flag follows the clip's events alone.
    panesHidden = true;
    if (MainMenuController* menu = MainMenuController::instance.Get()) menu->GunUpgradeHidePanes();
}

void UpgradeAnim::GunUpgradeShowPanes() {
    panesHidden = false;
    if (MainMenuController* menu = MainMenuController::instance.Get()) menu->GunUpgradeShowPanes();
}
