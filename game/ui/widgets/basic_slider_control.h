#pragma once
// The settings screens' handle on a BasicSlider: its knob range and its
// position reports, as the look-sensitivity setting asks for them. It lives
// on the slider's object; a slider gone is a knob at rest.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/look/slider_control.h"
#include "game/ui/widgets/basic_slider.h"

class BasicSliderControl final : public engine::Component, public ISliderControl {
public:  // ISliderControl
    [[nodiscard]] float KnobStart() const override;
    [[nodiscard]] float KnobEnd() const override;
    void SetStartPosition(float position) override;
    [[nodiscard]] EventExtensions::EventDelegate<float>& onChange() override;

public:  // scene reference
    engine::Ref<BasicSlider> slider;

private:
    EventExtensions::EventDelegate<float> unplaced;  // heard by nobody once the slider is gone
};
