#pragma once
// A canvas slider, driven by code: the value is kept in [minValue, maxValue]
// (rounded with wholeNumbers) and a change raises onValueChanged. Setting the
// range clamps the value again. Pointers do not move it.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider final : public Selectable {
public:  // range
    [[nodiscard]] float minValue() const noexcept { return lowest; }
    [[nodiscard]] float maxValue() const noexcept { return highest; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    [[nodiscard]] bool wholeNumbers() const noexcept { return whole; }
    void SetWholeNumbers(bool value);

public:  // the value
    [[nodiscard]] float value() const noexcept { return current; }
    void SetValue(float value);
    // Where the value lies in the range, 0 to 1; 0 for an empty range.
    [[nodiscard]] float normalizedValue() const noexcept;
    void SetNormalizedValue(float value);

public:  // listeners
    UiEvent<float> onValueChanged;

private:
    [[nodiscard]] float Clamped(float value) const noexcept;

    float lowest = 0;
    float highest = 1;
    bool whole = false;
    float current = 0;
};

}  // namespace engine
