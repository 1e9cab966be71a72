#pragma once
// What a settings screen needs of a slider widget: the knob's range, putting
// the knob at a position, and hearing it move. The UI's slider implements it.

#include "game/core/event_delegate.h"

class ISliderControl {
public:
    virtual ~ISliderControl() = default;

    // The knob's positions at the slider's two ends.
    [[nodiscard]] virtual float KnobStart() const = 0;
    [[nodiscard]] virtual float KnobEnd() const = 0;
    // Records the position as the last one and puts the knob there.
    virtual void SetStartPosition(float position) = 0;
    // Raised with the knob's new position when the player moves it.
    [[nodiscard]] virtual EventExtensions::EventDelegate<float>& onChange() = 0;
};
