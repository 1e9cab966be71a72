/*
 * Forwards range, position and change event to the referenced slider, looking it up on each call,
 * so that an empty reference yields the range 0 to 1 and a delegate of its own.
 */
#include "game/ui/widgets/basic_slider_control.h"

float BasicSliderControl::KnobStart() const {
    const BasicSlider* knob = slider.Get();
    return knob != nullptr ? knob->s1 : 0;
}

float BasicSliderControl::KnobEnd() const {
    const BasicSlider* knob = slider.Get();
    return knob != nullptr ? knob->s2 : 1;
}

void BasicSliderControl::SetStartPosition(float position) {
    BasicSlider* knob = slider.Get();
    if (knob == nullptr) return;
    // The slider's SetStartPosition does not store lastPos, and the next stick move starts from
    // it.
    knob->lastPos = position;
    knob->SetStartPosition(position);
}

EventExtensions::EventDelegate<float>& BasicSliderControl::onChange() {
    BasicSlider* knob = slider.Get();
    return knob != nullptr ? knob->onChange : unplaced;
}
