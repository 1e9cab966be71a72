/*
 * Turns finger or stick input into the local x of a knob and reports it to listeners. A touch is
 * converted from screen to world through the camera, measured from a centre transform, scaled and
 * clamped, while stick input is added to the last position instead. Both kinds of drag store
 * lastPos, fire onChange and then place the knob. The camera and centre are filled in by Init, so
 * construction runs it first.
 */
#include "game/ui/widgets/basic_slider.h"

#include <algorithm>

#include "engine/render/material.h"
#include "game/core/global.h"
#include "game/core/ortho_cam.h"
#include "game/core/transform_extensions.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/flow_manager.h"

namespace {
constexpr float kDragModeAlpha = 0.3f;
}  // namespace

void BasicSlider::OnConstruct() {
    Init();
    lastPos = 0;
}

void BasicSlider::OnActivated() {
    FlowManager::RegisterItem(*this);
}

void BasicSlider::OnDeactivated() {
    FlowManager::DeregisterItem(*this);
}

// ---- touch ----

void BasicSlider::OnClick(engine::Vector2 position) {
    if (!IsInteractable()) return;
    const auto* centre = sliderCenter.Get();
    // With speed 0.5, a touch 0.6 world units right of the centre gives 0.3, and one 2 units away
    // gives 1, which is clamped to 0.47.
    lastPos = KnobPositionOf(position, centre != nullptr ? centre->position().x : 0);
    SetStartPosition(lastPos);
}

// A listener may move the knob; the knob goes where lastPos is after them.
void BasicSlider::OnTouchDrag(engine::Vector2 position) {
    if (!Global::inputEnabled) return;
    const auto* centre = sliderCenter.Get();
    lastPos = KnobPositionOf(position, centre != nullptr ? centre->position().x : 0);
    onChange.Fire(lastPos);
    SetStartPosition(lastPos);
}

void BasicSlider::OnRelease(engine::Vector2 /*position*/) {
    SoundManager::PlayButtonClick();
}

// ---- commands ----

void BasicSlider::Init() {
    if (initialized) return;
    rend = GetComponent<engine::SpriteRenderer>();
    // Keeps the knob's own y and z, which SetStartPosition writes back with every new x.
    if (auto* knob = t.Get()) sliderPos = knob->localPosition();
    if (cam.Get() == nullptr) cam = OrthoCam::cam() != nullptr ? OrthoCam::cam() : engine::Camera::main();
    if (sliderCenter.Get() == nullptr) {
        // Without an assigned centre, finger travel is measured from the camera's own x.
        if (auto* camera = cam.Get()) sliderCenter = &camera->transform();
    }
    initialized = true;
}

void BasicSlider::SetStartPosition(float newX) {
    // The knob may be placed before OnConstruct has run, and its y and z must be known by then.
    // newX is not clamped here and lastPos is left alone.
    Init();
    sliderPos.x = newX;
    if (auto* knob = t.Get()) knob->SetLocalPosition({newX, sliderPos.y, sliderPos.z});
}

void BasicSlider::DragEfect(bool dragMode) {
    auto* renderer = rend.Get();
    if (renderer == nullptr) return;
    if (auto material = renderer->material()) material->SetFloat("_Alpha", dragMode ? kDragModeAlpha : 0.0f);
}

void BasicSlider::Pressed() {
    // The switch comes first because Select reads the drag mode to choose the alpha.
    FlowManager::DragSwitch();
    Select();
}

// ---- gamepad focus ----

bool BasicSlider::Accept() {
    if (!IsInteractable()) return false;
    Pressed();
    return canDeselect;
}

bool BasicSlider::IsInteractable() {
    return Global::inputEnabled;
}

engine::Vector2 BasicSlider::GetFlowPos() {
    const engine::Vector3 point = transform().position() + selectionOffset;
    return {point.x, point.y};
}

void BasicSlider::Drag(engine::Vector3 direction) {
    if (!IsInteractable()) return;
    // At the default dragSpeed, a full push right from 0.465 gives 0.475, which is clamped to
    // 0.47.
    lastPos = Clamped(lastPos + dragSpeed * direction.x);
    onChange.Fire(lastPos);
    SetStartPosition(lastPos);
}

std::string BasicSlider::ToString() const {
    return "[BASIC SLIDER] " + TransformExtensions::GetFullPath(transform());
}

// ---- helpers ----

float BasicSlider::KnobPositionOf(engine::Vector2 position, float fromWorldX) const {
    const auto* camera = cam.Get();
    const float worldX =
        camera != nullptr ? camera->ScreenToWorldPoint({position.x, position.y, 0}).x : position.x;
    return Clamped((worldX - fromWorldX) * speed);
}

float BasicSlider::Clamped(float x) const {
    // std::clamp requires s1 <= s2; reversed limits are undefined behaviour.
    return std::clamp(x, s1, s2);
}

bool BasicSlider::FlowManagerDragMode() {
    return FlowManager::IsDragEnabled();
}
