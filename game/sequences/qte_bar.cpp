/*
 * Runs a bar whose raw progress is moved by taps or time and whose smoothed value is drawn.
 * StartMultiTap and StartSingleTap pick one of two exclusive modes, and FrameUpdate then drains or
 * fills the bar to match. Every change passes through AddForce, which clamps, smooths and redraws.
 * The start methods leave earlier progress in place, so Reset or Hide has to come first for an
 * empty bar.
 */
#include "game/sequences/qte_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr float kOpenEnd = 200;  // a multi-tap section has no upper end
constexpr float kSelfFillShare = 0.25f;

void MoveMarker(const engine::Ref<engine::Transform>& marker, float value) {
    if (engine::Transform* node = marker.Get()) {
        engine::Vector3 local = node->localPosition();
        local.x = value * 0.5f;
        node->SetLocalPosition(local);
    }
}
}  // namespace

void QTEBar::FrameUpdate() {
    const float d = engine::Time::deltaTime();
    if (multiTapActive)
        AddForce(-d * descreaseSpeed * forceCurve.Evaluate(std::clamp(smoothValue, 0.0f, 1.0f)));
    // Self-filling runs at a quarter of descreaseSpeed: at the default of 2 the raw progress gains
    // 0.5 per second.
    if (singleTapActive) AddForce(d * descreaseSpeed * kSelfFillShare);
}

void QTEBar::SetPassSectionStartPos(float value) {
    passSectionStartPos = value;
    MoveMarker(passSectionStart, value);
}

void QTEBar::SetPassSectionEndPos(float value) {
    passSectionEndPos = value;
    MoveMarker(passSectionEnd, value);
}

void QTEBar::ShowFill() {
    engine::SpriteRenderer* renderer = barRenderer.Get();
    if (!renderer) return;
    const auto material = renderer->material();
    material->SetFloat("_Progress", std::clamp(smoothValue, 0.0f, 1.0f));
    material->SetColor(smoothValue >= passSectionStartPos ? engine::Color{1, 1, 1, 1} : normalColor);
}

void QTEBar::AddForce(float amount) {
    // The default maximum of 1.1 lets progress run past the drawn range; ShowFill caps the picture
    // at 1.
    progress = std::clamp(progress + amount, 0.0f, maxProgress);
    smoothValue = engine::Mathf::SmoothDamp(smoothValue, progress, vel, damp, engine::Mathf::Infinity,
                                            engine::Time::deltaTime());
    ShowFill();
}

void QTEBar::MoveTowards() {
    AddForce(clickForce);
}

void QTEBar::ScaleTimer(float scale) {
    if (engine::Transform* bar = timerBar.Get()) {
        engine::Vector3 local = bar->localScale();
        local.x = scale;
        bar->SetLocalScale(local);
    }
}

void QTEBar::StartMultiTap(float successValue) {
    gameObject().SetActive(true);
    // Progress stops at maxProgress, 1.1 by default, far below this bound, so only the section's
    // start decides.
    SetPassSectionEndPos(kOpenEnd);
    multiTapActive = true;
    singleTapActive = false;
    SetPassSectionStartPos(successValue);
}

void QTEBar::StartSingleTap(float startPos, float endPos) {
    ScaleTimer(0);
    gameObject().SetActive(true);
    SetPassSectionStartPos(startPos);
    SetPassSectionEndPos(endPos);
    singleTapActive = true;
    multiTapActive = false;
}

void QTEBar::Show() {
    gameObject().SetActive(true);
}

void QTEBar::Hide() {
    // Resetting first means the next Show starts from an empty bar with a full timer and no active
    // mode.
    Reset();
    gameObject().SetActive(false);
}

// Unlike Hide, this keeps the progress values, so the result can still be read afterwards.
void QTEBar::EndPart1() {
    singleTapActive = false;
    gameObject().SetActive(false);
}

void QTEBar::Reset() {
    progress = smoothValue = 0;
    ShowFill();
    ScaleTimer(1);
    singleTapActive = multiTapActive = false;
}
