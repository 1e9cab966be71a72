/*
 * Keeps a button's collider and grey level in line with tutorial progress. Activation subscribes
 * to page and step changes, and each event leads through TryDisableButton to EnableButton, which
 * switches the collider at once and starts a delayed fade. Deactivation must drop both
 * subscriptions.
 */
#include "game/player/hud/gui_element_menu_btn.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
constexpr const char* kGrayscaleProperty = "_GrayscaleFactor";
}  // namespace

void GUIElementMenuBtn::OnActivated() {
    Global::onMenuPageChanged.Add(*this, &GUIElementMenuBtn::MenuPageChanged);
    TutorialManager::StepChangedEvent.Add(*this, &GUIElementMenuBtn::TutorialStepChanged);
    // Once the main tutorial is done, activation leaves the button as it stands; later events
    // still check it.
    if (!TutorialManager::IsMainDone()) TryDisableButton();
}

void GUIElementMenuBtn::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &GUIElementMenuBtn::MenuPageChanged);
    TutorialManager::StepChangedEvent.Remove(*this, &GUIElementMenuBtn::TutorialStepChanged);
}

void GUIElementMenuBtn::TutorialStepChanged(TutorialStep /*step*/) {
    TryDisableButton();
}

void GUIElementMenuBtn::MenuPageChanged() {
    TryDisableButton();
}

void GUIElementMenuBtn::TryDisableButton() {
    EnableButton(TutorialManager::StepIsDone(unlockStep));
}

bool GUIElementMenuBtn::IsTutorialLocked() const {
    return !TutorialManager::StepIsDone(unlockStep);
}

void GUIElementMenuBtn::TryChangeButtonState(bool isEnabled) {
    EnableButton(isEnabled && !IsTutorialLocked());
}

void GUIElementMenuBtn::EnableButton(bool enable) {
    if (!gameObject().activeInHierarchy() || renderers.empty()) return;
    // A fade still running would go on writing its own grey values against the new one.
    StopRoutine(greyRoutine);
    engine::Tween::StopByName(gameObject(), "SetGrayscaleReversed");
    if (engine::Collider2D* collider = btnCollider.Get()) collider->SetEnabled(enable);
    greyRoutine = StartRoutine(Grayscale(enable ? 0.0f : 1.0f, kFadeDelaySeconds));
}

void GUIElementMenuBtn::SetGrayscale(float val) {
    grayscale = val;
    if (AlphaPulse* pulse = alphaController.Get()) pulse->SetFloatProperty(kGrayscaleProperty, val);
}

engine::Routine GUIElementMenuBtn::Grayscale(float to, float delay) {
    co_await engine::WaitSeconds{delay};
    AlphaPulse* pulse = alphaController.Get();
    // Starts from the grey now on display, so a fade that was interrupted halfway turns back
    // without a jump. Without a pulse, the last applied value is used.
    const float from = pulse != nullptr ? pulse->GetFloatProperty(kGrayscaleProperty) : grayscale;
    // At 0.1 seconds a frame and a 0.4 second fade, t takes the values 0, 0.25, 0.5 and 0.75.
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / kFadeSeconds) {
        SetGrayscale(engine::Mathf::Lerp(from, to, t));
        co_await engine::NextFrame{};
    }
    // The loop ends before t = 1 is applied, so the exact target is set here.
    SetGrayscale(to);
}
