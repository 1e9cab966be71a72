/*
 * Keeps the slider's value within its range and reports changes; every setter ends in SetValue,
 * which limits the value and raises the event only on a difference.
 */
#include "engine/ui/slider.h"

#include "engine/math/mathf.h"

namespace engine {

float Slider::Clamped(float value) const noexcept {
    const float clamped = Mathf::Clamp(value, lowest, highest);
    return whole ? Mathf::Round(clamped) : clamped;
}

void Slider::SetMinValue(float value) {
    lowest = value;
    SetValue(current);
}

void Slider::SetMaxValue(float value) {
    highest = value;
    // Lowering the maximum to 5 with the value at 8 stores 5 and raises the event.
    SetValue(current);
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    SetValue(current);
}

void Slider::SetValue(float value) {
    const float next = Clamped(value);
    if (next == current) return;
    current = next;
    onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const noexcept {
    if (Mathf::Approximately(lowest, highest)) return 0;
    return Mathf::InverseLerp(lowest, highest, current);
}

void Slider::SetNormalizedValue(float value) {
    // With whole numbers on a range of 0 to 10, 0.26 becomes 2.6 and is stored as 3.
    SetValue(Mathf::Lerp(lowest, highest, value));
}

}  // namespace engine
