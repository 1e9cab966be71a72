/*
 * Darkens a veil and draws two strokes, each as its own routine whose handle sits in a member.
 * StartFailAnim launches them, while Reset and ForceAnimEnd first stop whatever runs and then
 * write the start or end look directly. That order matters, since a routine still running would
 * overwrite the values on its next frame.
 */
#include "game/menus/bonus_fail.h"

#include <algorithm>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "game/player/hud/gui_element.h"

namespace {
constexpr std::string_view kProgress = "_Progress";  // 0 no stroke, 1 the full stroke
}  // namespace

void BonusFail::DeclareMethods(engine::MethodTable& table) const {
    table.Add("Reset", &BonusFail::Reset);
    table.Add("StartFailAnim", &BonusFail::StartFailAnim);
}

void BonusFail::Reset() {
    StopAll();
    if (blend) SetBlend(0);
    for (engine::SpriteRenderer* slash : {rightSlash.Get(), leftSlash.Get()}) {
        SetProgress(slash, 0);
        if (slash != nullptr) slash->SetEnabled(false);
    }
}

void BonusFail::StartFailAnim() {
    if (!isActiveAndEnabled()) return;
    if (blend) fade = StartRoutine(Fade(kEndAlpha, kFadeSeconds));
    for (engine::SpriteRenderer* slash : {rightSlash.Get(), leftSlash.Get()}) {
        // Both strokes are enabled now, although the left one starts later; the progress of 0
        // written by Reset keeps it unseen during its delay.
        if (slash != nullptr) slash->SetEnabled(true);
    }
    // Each stroke gets the address of the member that holds its handle, so it can mark itself as
    // idle when done.
    rSlash = StartRoutine(Stroke(rightSlash, kStrokeSeconds, &rSlash, 0));
    lSlash = StartRoutine(Stroke(leftSlash, kStrokeSeconds, &lSlash, kLeftStrokeDelaySeconds));
}

void BonusFail::ForceAnimEnd(bool isGained) {
    StopAll();
    if (GUIElement* element = icon.Get()) element->SetElementsAlpha(kIconAlpha);
    // The icon's alpha is set for either outcome, but the veil and strokes belong to a lost row
    // only.
    if (isGained) return;
    if (blend) SetBlend(kEndAlpha);
    for (engine::SpriteRenderer* slash : {rightSlash.Get(), leftSlash.Get()}) {
        if (slash == nullptr) continue;
        slash->SetEnabled(true);
        SetProgress(slash, 1);
    }
}

// `handle` is this stroke's own slot: the stroke clears it when it has drawn.
engine::Routine BonusFail::Stroke(engine::Ref<engine::SpriteRenderer> renderer, float time,
                                  engine::Routine* handle, float delay) {
    // Tested after each wait, because both the members and the slot behind `handle` are gone once
    // the component is destroyed.
    const engine::Ref<BonusFail> self(this);
    if (delay > 0) {
        co_await engine::WaitSeconds{delay};
        if (!self) co_return;
    }
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / time) {
        SetProgress(renderer.Get(), t);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // The loop leaves at t >= 1 without drawing that value, so the full stroke is written here.
    // With frames of 0.05 s the loop draws about 0, 0.25, 0.5 and 0.75.
    SetProgress(renderer.Get(), 1);
    *handle = {};
}

engine::Routine BonusFail::Fade(float endAlpha, float time) {
    const engine::Ref<BonusFail> self(this);
    SetBlend(0);
    for (float elapsed = 0; elapsed < time; elapsed += engine::Time::deltaTime()) {
        // Linear in time: after 0.25 s of 0.5 s the alpha is half of 0.65, which is 0.325.
        SetBlend(elapsed / time * endAlpha);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    fade = {};
}

void BonusFail::StopAll() {
    // A stopped routine cannot clear its own slot, so each slot is emptied here as well.
    for (engine::Routine* running : {&fade, &rSlash, &lSlash}) {
        if (*running) StopRoutine(*running);
        *running = {};
    }
}

void BonusFail::SetBlend(float alpha) {
    engine::MeshRenderer* veil = blend.Get();
    if (veil == nullptr) return;
    if (const auto material = veil->material()) material->SetColor(engine::Color{0, 0, 0, alpha});
}

void BonusFail::SetProgress(engine::SpriteRenderer* renderer, float progress) {
    if (renderer == nullptr) return;
    if (const auto material = renderer->material()) material->SetFloat(kProgress, std::min(progress, 1.0f));
}
