/*
 * Runs the hint that shows the player how to use an item. Activation plays the clip and copies the
 * shown item amount into the hint's own label, and deactivation stops the clip. FadeIn and FadeOut
 * drive the finger's alpha pulse and are registered by name so that they can be called through the
 * method table.
 */
#include "game/player/hud/item_usage_tutorial.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void ItemUsageTutorial::OnActivated() {
    if (engine::Animation* clip = _animation.Get()) clip->Play();
    StringLabel* source = realAmountLabel.Get();
    StringLabel* copy = amount.Get();
    if (source == nullptr || copy == nullptr) return;
    // Copies the text as it stands at activation; a later change of the source label is not
    // followed.
    if (const engine::TextMesh* shown = source->display.Get()) copy->UpdateText(shown->text);
}

void ItemUsageTutorial::OnDeactivated() {
    if (engine::Animation* clip = _animation.Get()) clip->Stop();
}

void ItemUsageTutorial::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The strings are the lookup keys, so renaming a method here must leave them matching what
    // callers use.
    table.Add("FadeIn", &ItemUsageTutorial::FadeIn);
    table.Add("FadeOut", &ItemUsageTutorial::FadeOut);
}

void ItemUsageTutorial::Enable() {
    gameObject().SetActive(true);
}

void ItemUsageTutorial::Disable() {
    gameObject().SetActive(false);
}

void ItemUsageTutorial::SetFadeParams() {
    if (AlphaPulse* finger = clickAlphaController.Get())
        finger->SetParams(false, false, kFadeSeconds, 0, 0, 1);
}

void ItemUsageTutorial::FadeIn() {
    // The parameters are set again before each fade, so both directions run with the same
    // half-second setup.
    SetFadeParams();
    if (AlphaPulse* finger = clickAlphaController.Get()) finger->ChangeState(AlphaPulse::AnimState::FadeIn);
}

void ItemUsageTutorial::FadeOut() {
    SetFadeParams();
    if (AlphaPulse* finger = clickAlphaController.Get()) finger->ChangeState(AlphaPulse::AnimState::FadeOut);
}
