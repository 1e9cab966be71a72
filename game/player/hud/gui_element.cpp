/*
 * Gives the HUD three ways to set an element's look and state, differing in what may refuse them:
 * the tutorial lock alone, the whole CanChangeState test, or nothing. Alpha is applied before
 * state in each.
 */
#include "game/player/hud/gui_element.h"

#include "game/player/look/player_move_controller.h"

bool GUIElement::CanChangeState() const {
    return Free();
}

void GUIElement::SetElementsAlpha(float alpha) {
    SetAlpha(alpha);
}

void GUIElement::UpdateElement(bool buttonState, float buttonAlpha) {
    if (!tutorialEnabled) return;
    SetElementsAlpha(buttonAlpha);
    SetElementState(buttonState);
}

void GUIElement::TryUpdateElement(bool buttonState, float buttonAlpha) {
    // This call is virtual, so a derived element can add conditions, as the slide button does with
    // its own lock.
    if (!CanChangeState()) return;
    SetElementsAlpha(buttonAlpha);
    SetElementState(buttonState);
}

void GUIElement::ResetToDefault() {
    SetElementsAlpha(1);
    SetElementState(true);
}

void GUIElement::SetAlpha(float alpha) {
    // Without a pulse the alpha is dropped, but the callers still set the state.
    if (AlphaPulse* pulse = alphaController.Get()) pulse->SetRendererAlpha(alpha);
}

bool GUIElement::WeaponIn(Weapon::WeaponState state) {
    const Weapon* weapon = Weapon::instance.Get();
    return weapon != nullptr && weapon->IsInState(state);
}

bool GUIElement::PlayerMovesSideways() {
    const PlayerMoveController* mover = PlayerMoveController::instance.Get();
    return mover != nullptr && mover->IsMoving();
}
