/*
 * Converts knob movement into roller movement and roller position back into a knob place. The two
 * objects call each other, and the touched flag breaks the circle while a finger is down.
 */
#include "game/ui/widgets/slider.h"

#include "game/core/transform_extensions.h"
#include "game/ui/widgets/roller.h"

namespace {
constexpr int kSlotsInView = 3;
}  // namespace

void Slider::OnClick(engine::Vector2 position) {
    // Set before the drag code runs, because moving the roller calls SetPosition back at once.
    touched = true;
    OnTouchDrag(position);
}

// A tap moves the roller by what the last touch or drag left in lastPos,
// even if the roller has moved the knob since.
void Slider::OnTouchDrag(engine::Vector2 position) {
    const auto* camera = cam.Get();
    const float k = KnobPositionOf(position, camera != nullptr ? camera->transform().position().x : 0);
    if (auto* strip = roller.Get()) {
        // The strip runs against the knob: with a factor of 10, a knob moved right by 0.1 changes
        // the position by -1 slot.
        strip->SetActualPosition(strip->actualPosition() + (lastPos - k) * SpeedFactor());
        strip->Roll();
    }
    lastPos = k;
    SetStartPosition(k);
}

void Slider::OnRelease(engine::Vector2 /*position*/) {
    touched = false;
}

void Slider::Drag(engine::Vector3 direction) {
    if (!IsInteractable()) return;
    if (auto* strip = roller.Get()) {
        strip->SetActualPosition(strip->actualPosition() - dragSpeed * direction.x * SpeedFactor());
        strip->Roll();
    }
    lastPos = Clamped(lastPos + dragSpeed * direction.x);
    SetStartPosition(lastPos);
}

void Slider::SetPosition(float p) {
    Init();
    if (touched) return;
    const auto* strip = roller.Get();
    const int maxPos = strip != nullptr ? strip->GetMaxPos() : 0;
    // Equals the roller's lower end: 8 cards and 1 extra slot give -8 - 1 + 3 = -6, so position -3
    // puts the knob halfway between s1 and s2.
    const int range = lastElement - maxPos + kSlotsInView;
    const float x = range == 0 ? s1 : s1 + (s2 - s1) * p / static_cast<float>(range);
    sliderPos.x = x;
    if (auto* knob = t.Get()) knob->SetLocalPosition({x, sliderPos.y, sliderPos.z});
}

std::string Slider::ToString() const {
    return "[SLIDER] " + TransformExtensions::GetFullPath(transform());
}

float Slider::SpeedFactor() const {
    const auto* strip = roller.Get();
    return rollerSpeed + (strip != nullptr ? strip->roolSpeedDif : 0);
}
