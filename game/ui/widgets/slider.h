#pragma once
// The scroll bar of a roller: its knob follows the roller's position, and
// dragging the knob scrolls the roller. While a finger holds the knob, the
// roller cannot move it.

#include <string>

#include "engine/core/ref.h"
#include "game/ui/widgets/basic_slider.h"

class Roller;

class Slider final : public BasicSlider {
public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;  // listeners are not told
    void OnRelease(engine::Vector2 position) override;

public:  // gamepad drag mode
    void Drag(engine::Vector3 direction) override;

public:  // from the roller
    // An empty range (three cards, no extra slots) keeps the knob at s1.
    void SetPosition(float p);

    [[nodiscard]] std::string ToString() const override;

public:  // references and state
    engine::Ref<Roller> roller;
    int lastElement = 0;  // minus the roller's card count, written by the roller
    bool touched = false;
    float rollerSpeed = 10;

private:
    [[nodiscard]] float SpeedFactor() const;
};
