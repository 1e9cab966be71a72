#include "game/player/hud/gui_element_btn.h"

namespace {
void SetButtons(AbstractButton* button, InGameButton* inGameButton, bool state) {
    if (button != nullptr) button->btnEnabled = state;
    if (inGameButton != nullptr) inGameButton->btnEnabled = state;
}

void SetGrayscale(GUIElement& element, AlphaPulse* alphaController, float grayscale) {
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
    if (AbstractButton* b = button.Get()) b->unlockForTutorial = state;
}

bool GUIElementBtn::IsEnabled() const {
    const AbstractButton* b = button.Get();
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
