#pragma once
// A range chosen in the editor with a two-handle slider, and the attribute
// that bounds the slider. The enemy sounds pick their pitch between the two
// ends of such a range.

class MinMaxSlider {
public:
    float rangeStart = 0;
    float rangeEnd = 0;
};

class MinMaxSliderAttribute {
public:
    MinMaxSliderAttribute(float min, float max) noexcept : min(min), max(max) {}

    const float min;
    const float max;
};
