#pragma once
// The slide of a boost slide button's drag part: in, out, and back after a
// use. Each slide goes on from where the drag part stands.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class GameGUISlideButton;

class ItemSliderAnim final : public engine::Component {
public:
    void SliderIn();
    void SlideOut();
    void UseAnim();

public:  // scene data
    engine::Ref<engine::Transform> dragUI;
    float sliderAnimTime = 0.2f;
    float sliderUseAnimTime = 0.1f;
    engine::Ref<GameGUISlideButton> button;
    float dragUIHiddenX = 0;
    float dragUIVisibleX = -0.135f;
    float t = 0;  // 0 hidden, 1 shown

private:
    void Restart(engine::Routine routine);
    [[nodiscard]] float StartT() const;
    [[nodiscard]] float XAt(float progress) const;
    void SetDragX(float x);
    engine::Routine SlideInC();
    engine::Routine SlideOutC();
    engine::Routine UseC();

    engine::Routine slide;
};
