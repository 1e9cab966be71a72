/*
 * Animates a slide button's drag part between its hidden and visible x positions. The three
 * commands go through Restart, so one slide replaces another, and StartT picks up the progress
 * from where the drag part stands. Every routine finishes on the exact end position and then tells
 * the button that the slide is complete or that the slider can be deactivated.
 */
#include "game/player/hud/item_slider_anim.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/player/hud/game_gui_slide_button.h"

void ItemSliderAnim::SliderIn() {
    Restart(SlideInC());
}

void ItemSliderAnim::SlideOut() {
    Restart(SlideOutC());
}

void ItemSliderAnim::UseAnim() {
    Restart(UseC());
}

void ItemSliderAnim::Restart(engine::Routine routine) {
    // The routines share t and the slide handle; two running at once would pull the progress in
    // different directions.
    StopRoutine(slide);
    slide = StartRoutine(std::move(routine));
}

float ItemSliderAnim::StartT() const {
    const engine::Transform* drag = dragUI.Get();
    const float x = drag != nullptr ? drag->localPosition().x : dragUIHiddenX;
    // Reduces to x / dragUIVisibleX, so -0.0675 with a visible x of -0.135 gives 0.5. This undoes
    // XAt only while dragUIHiddenX is 0, and dragUIVisibleX must not be 0.
    return 1 - (dragUIVisibleX - x) / dragUIVisibleX;
}

float ItemSliderAnim::XAt(float progress) const {
    return engine::Mathf::Lerp(dragUIHiddenX, dragUIVisibleX, progress);
}

void ItemSliderAnim::SetDragX(float x) {
    engine::Transform* drag = dragUI.Get();
    if (drag == nullptr) return;
    engine::Vector3 p = drag->localPosition();
    p.x = x;
    drag->SetLocalPosition(p);
}

engine::Routine ItemSliderAnim::SlideInC() {
    // The speed is constant, so a slide starting halfway takes half of sliderAnimTime. One
    // starting at 1 skips the loop and completes at once.
    for (t = StartT(); t < 1; t += engine::Time::deltaTime() / sliderAnimTime) {
        SetDragX(XAt(t));
        co_await engine::NextFrame{};
    }
    SetDragX(dragUIVisibleX);
    if (GameGUISlideButton* b = button.Get()) b->SlideInCompleted();
}

engine::Routine ItemSliderAnim::SlideOutC() {
    for (t = StartT(); t > 0; t -= engine::Time::deltaTime() / sliderAnimTime) {
        SetDragX(XAt(t));
        co_await engine::NextFrame{};
    }
    SetDragX(dragUIHiddenX);
    if (GameGUISlideButton* b = button.Get()) b->DeactivateSlider();
}

engine::Routine ItemSliderAnim::UseC() {
    for (t = StartT(); t > 0; t -= engine::Time::deltaTime() / sliderUseAnimTime) {
        // A use moves the main part through the button, although its starting progress is read
        // from the drag part.
        if (GameGUISlideButton* b = button.Get()) b->SetMainPartPosX(XAt(t));
        co_await engine::NextFrame{};
    }
    if (GameGUISlideButton* b = button.Get()) {
        b->SetMainPartPosX(dragUIHiddenX);
        b->DeactivateSlider();
    }
}
