/*
 * Passes an element's on or off state to its controls for three kinds of element, through two
 * shared helpers. The plain and slide buttons switch their collider first and stop if it is
 * absent, while the knob goes straight to its buttons. Greying also runs through SetElementState,
 * so it changes whether the control works as well as how it looks.
 */
#include "game/player/hud/gui_element_btn.h"

#include "game/player/hud/game_gui_slide_button.h"

namespace {
// Either pointer may be null, and the other button still gets the state.
void SetButtons(AbstractButton* button, InGameButton* inGameButton, bool state) {
    if (button != nullptr) button->btnEnabled = state;
    if (inGameButton != nullptr) inGameButton->btnEnabled = state;
}

void SetGrayscale(GUIElement& element, AlphaPulse* alphaController, float grayscale) {
    // A grayscale of 0.5 disables the control and 0 enables it. This does not consult the tutorial
    // or hidden flags, so a caller that must respect them has to test first.
    element.SetElementState(grayscale <= 0);
    if (alphaController != nullptr) alphaController->SetFloatProperty("_GrayscaleFactor", grayscale);
}
}  // namespace

void GUIElementBtn::SetElementState(bool state) {
    engine::Collider2D* collider = btnCollider.Get();
    if (collider == nullptr) return;
    collider->SetEnabled(state);
    SetButtons(button.Get(), inGameButton.Get(), state);
}

void GUIElementBtn::SetStateForTutorial(bool state) {
    // Sets only the tutorial unlock; btnEnabled and the collider keep their values.
    if (AbstractButton* b = button.Get()) b->unlockForTutorial = state;
}

bool GUIElementBtn::IsEnabled() const {
    const AbstractButton* b = button.Get();
    // Only the main button is asked, and an absent one counts as disabled.
    return b != nullptr && b->btnEnabled;
}

void GUIElementBtn::SetElementsGrayscale(float grayscale) {
    SetGrayscale(*this, alphaController.Get(), grayscale);
}

void GUIElementKnob::SetElementState(bool state) {
    SetButtons(button.Get(), inGameButton.Get(), state);
}

void GUIElementKnob::SetStateForTutorial(bool state) {
    if (AbstractButton* b = button.Get()) b->unlockForTutorial = state;
}

void GUIElementKnob::SetElementsGrayscale(float grayscale) {
    SetGrayscale(*this, alphaController.Get(), grayscale);
}

// The slide button holds one action per event; unsetting clears it.
void GUIElementSlideBtn::SetOnTouchDownAction(const Action& action) {
    if (GameGUISlideButton* b = button.Get()) b->onTouchDown = action;
}

void GUIElementSlideBtn::SetOnReleaseDownAction(const Action& action) {
    if (GameGUISlideButton* b = button.Get()) b->onRelease = action;
}

void GUIElementSlideBtn::UnsetOnTouchDownAction(const Action& /*action*/) {
    if (GameGUISlideButton* b = button.Get()) b->onTouchDown = nullptr;
}

void GUIElementSlideBtn::UnsetOnReleaseDownAction(const Action& /*action*/) {
    if (GameGUISlideButton* b = button.Get()) b->onRelease = nullptr;
}

void GUIElementSlideBtn::SetElementState(bool state) {
    engine::Collider2D* collider = btnCollider.Get();
    if (collider == nullptr) return;
    collider->SetEnabled(state);
    // Converting the slide button to its base class needs its full definition, which is why this
    // file includes its header.
    SetButtons(button.Get(), inGameButton.Get(), state);
}

void GUIElementSlideBtn::SetStateForTutorial(bool state) {
    if (GameGUISlideButton* b = button.Get()) b->unlockForTutorial = state;
}

bool GUIElementSlideBtn::CanChangeState() const {
    const GameGUISlideButton* b = button.Get();
    // TryUpdateElement reaches this override, so a restore needs the button present, its own
    // unlock set and the base flags free. Clearing the unlock through SetStateForTutorial is
    // enough to refuse it.
    return b != nullptr && b->unlockForTutorial && Free();
}

void GUIElementSlideBtn::SetElementsGrayscale(float grayscale) {
    SetGrayscale(*this, alphaController.Get(), grayscale);
}
