/*
 * Fades a black full-screen plane by writing its alpha into the renderer's shared material, one
 * step per frame. RunFadeInBG and RunFadeOutBG stop the opposite routine before starting their
 * own, so the two do not fight over the alpha. ResetToDefault, also run on deactivation, clears
 * the alpha and switches the plane off.
 */
#include "game/sequences/qte_helper.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"QTEHelper", &QTEHelper::ResetForTesting};
}  // namespace

void QTEHelper::OnConstruct() {
    ResetHandler::Register(*this);
    instance = this;
    if (engine::GameObject* plane = cameraBlend.Get()) r = plane->GetComponent<engine::Renderer>();
}

void QTEHelper::OnRemoved() {
    ResetHandler::Unregister(*this);
    if (instance.Get() == this) instance = nullptr;
}

void QTEHelper::OnDeactivated() {
    ResetToDefault();
}

void QTEHelper::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("FadeInBG", &QTEHelper::FadeInBG);
    table.Add("FadeOutBG", &QTEHelper::FadeOutBG);
}

void QTEHelper::SetAlpha(float alpha) {
    const engine::Renderer* renderer = r.Get();
    if (auto material = renderer ? renderer->sharedMaterial() : nullptr) material->SetColor({0, 0, 0, alpha});
}

void QTEHelper::ResetToDefault() {
    SetAlpha(0);
    if (engine::GameObject* plane = cameraBlend.Get()) plane->SetActive(false);
}

void QTEHelper::RunFadeInBG() {
    StopRoutine("FadeOutBG");
    StartRoutine("FadeInBG");
}

void QTEHelper::RunFadeOutBG() {
    StopRoutine("FadeInBG");
    StartRoutine("FadeOutBG");
}

engine::Routine QTEHelper::FadeInBG() {
    if (engine::GameObject* plane = cameraBlend.Get()) plane->SetActive(true);
    float f = 0;
    SetAlpha(f);
    // kFadeSeconds is the time for a full 0..1 change, so reaching 0.8 takes 0.8 * 0.4 = 0.32
    // seconds. The min keeps a long frame from overshooting.
    while (f < kDarkAlpha) {
        f = std::min(f + engine::Time::deltaTime() / kFadeSeconds, kDarkAlpha);
        SetAlpha(f);
        co_await engine::NextFrame{};
    }
}

engine::Routine QTEHelper::FadeOutBG() {
    if (engine::GameObject* plane = cameraBlend.Get()) plane->SetActive(true);
    const engine::Renderer* renderer = r.Get();
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    // Starting from the material's own alpha lets this take over from a half-done fade-in: from
    // 0.4 it needs 0.16 seconds. Without a material it starts at 0 and goes straight to switching
    // the plane off.
    float f = material ? material->color().a : 0.0f;
    while (f > 0) {
        f = std::max(f - engine::Time::deltaTime() / kFadeSeconds, 0.0f);
        SetAlpha(f);
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* plane = cameraBlend.Get()) plane->SetActive(false);
}
