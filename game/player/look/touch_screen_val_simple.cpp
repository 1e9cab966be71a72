/*
 * Pairs a finger with the widget it lands on and keeps that pair until the finger lifts.
 * OnDragDirection goes through the frame's touches by phase: a new touch is looked up with
 * FindTouchTarget and entered in buttons, a moved one finds its entry there, and an ended or
 * canceled one takes the entry out. Drags and the release therefore reach the widget first
 * pressed, even after the finger has slid off it.
 */
#include "game/player/look/touch_screen_val_simple.h"

#include "engine/input/input.h"
#include "game/player/look/touch_screen_val.h"

TouchScreenValSimple::TouchScreenValSimple(engine::Rect areaTouch, engine::Ref<engine::Camera> guiCamera,
                                           int layers)
    : AreaTouch(areaTouch), GUICamera(std::move(guiCamera)), layers(layers) {}

engine::Vector2 TouchScreenValSimple::OnDragDirection() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                RemoveButton(touch);
                break;
            case engine::TouchPhase::Moved:
                TryDrag(touch);
                break;
            case engine::TouchPhase::Began: {
                // The area limits presses only; a finger that began inside it keeps dragging and
                // releasing its widget outside.
                if (!AreaTouch.Contains(touch.position)) break;
                const TouchHit hit = FindTouchTarget(GUICamera.Get(), touch.position, kQueryLength, layers);
                if (hit.widget == nullptr) break;
                // Entered before the click, so a ReleaseAll made from inside OnClick already finds
                // this widget.
                AddButton(touch.fingerId, *hit.widget, hit.layer, touch.position);
                hit.widget->OnClick(touch.position);
                break;
            }
            default:
                break;
        }
    }
    return engine::Vector2::zero();
}

bool TouchScreenValSimple::OnTouchPress() const {
    return engine::Input::touchCount() > 0;
}

void TouchScreenValSimple::AddButton(int fingerID, ITouchTarget& script, int layer,
                                     engine::Vector2 position) {
    buttons.Add(fingerID, script, layer, position);
}

void TouchScreenValSimple::TryDrag(const engine::Touch& touch) {
    TouchData* owned = buttons.Find(touch.fingerId);
    if (owned == nullptr) return;
    // Kept up to date for ReleaseAll, which has no touch to take a release position from.
    owned->lastPosition = touch.position;
    if (ITouchTarget* widget = owned->script.Get()) widget->OnTouchDrag(touch.position);
}

void TouchScreenValSimple::RemoveButton(const engine::Touch& touch) {
    const auto taken = buttons.Take(touch.fingerId);
    if (!taken) return;
    if (ITouchTarget* widget = taken->script.Get()) widget->OnRelease(touch.position);
}

void TouchScreenValSimple::ReleaseAll() {
    for (auto& [finger, data] : buttons.TakeAll()) {
        if (ITouchTarget* widget = data.script.Get()) widget->OnRelease(data.lastPosition);
    }
}
