/*
 * Handles presses of a HUD button during play. CanClick refuses while a popup or global animation
 * runs, while input is off, or when a button press was already recorded this frame. Pressed then
 * records the frame, disables the button and calls the bound method, and Reset makes it usable
 * again.
 */
#include "game/player/hud/in_game_button.h"

#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/fx/sound_manager.h"
#include "game/ui/popup_helper.h"

bool InGameButton::CanClick() {
    return PopupHelper::popupAnimationCounter() < 1 && btnEnabled && Global::inputEnabled &&
           Global::lastButtonFrame != engine::Time::frameCount() && enabled() &&
           Global::animationCounter() < 1;
}

void InGameButton::Pressed() {
    SoundManager::PlayButtonClick();
    lastTime = static_cast<float>(engine::Time::time());
    Global::lastButtonFrame = engine::Time::frameCount();
    canResetState = true;
    // Both flags are set before the bound method runs, so a method that resets this button leaves
    // it enabled instead of having that undone here.
    btnEnabled = false;
    if (engine::Component* target = control.Get()) target->CallMethod(methodToCall);
    Animate();
}

void InGameButton::Reset() {
    const bool pressed = canResetState;
    BasicButton::Reset();
    if (pressed) btnEnabled = true;
}

bool InGameButton::IsInteractable() {
    // activeWithPopup lifts the popup condition alone; a disabled button stays non-interactive.
    return btnEnabled && (!PopupHelper::AnyPopupIsActive() || activeWithPopup);
}

engine::Vector2 InGameButton::GetFlowPos() {
    const engine::Vector3 point = transform().position() + selectionOffset;
    return {point.x, point.y};
}

std::string InGameButton::ToString() const {
    return "[INGAME BUTTON] " + TransformExtensions::GetFullPath(transform());
}
