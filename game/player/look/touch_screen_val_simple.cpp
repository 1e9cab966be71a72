#include "game/player/look/touch_screen_val_simple.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/player/look/touch_screen_val.h"

TouchScreenValSimple::TouchScreenValSimple(engine::Rect areaTouch, engine::Ref<engine::Camera> guiCamera, int layers)
    : AreaTouch(areaTouch), GUICamera(std::move(guiCamera)), layers(layers) {
    buttons.reserve(TouchScreenVal::kFingerCapacity);
}

engine::Vector2 TouchScreenValSimple::OnDragDirection() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: RemoveButton(touch); break;
            case engine::TouchPhase::Moved: TryDrag(touch); break;
            case engine::TouchPhase::Began: {
                if (!AreaTouch.Contains(touch.position)) break;
                const TouchHit hit = FindTouchTarget(GUICamera.Get(), touch.position, kQueryLength, layers);
                if (hit.widget == nullptr) break;
                AddButton(touch.fingerId, *hit.widget, hit.layer, touch.position);
                hit.widget->OnClick(touch.position);
                break;
            }
            default: break;
        }
    }
    return engine::Vector2::zero();
}

bool TouchScreenValSimple::OnTouchPress() const {
    return engine::Input::touchCount() > 0;
}

void TouchScreenValSimple::AddButton(int fingerID, ITouchTarget& script, int layer, engine::Vector2 position) {
    for (auto& [finger, data] : buttons) {
        if (finger != fingerID) continue;
        data = TouchData{RegistryEntry<ITouchTarget>(script), layer, position};
        return;
    }
    buttons.emplace_back(fingerID, TouchData{RegistryEntry<ITouchTarget>(script), layer, position});
}

void TouchScreenValSimple::TryDrag(const engine::Touch& touch) {
    for (auto& [finger, data] : buttons) {
        if (finger != touch.fingerId) continue;
        data.lastPosition = touch.position;
        if (ITouchTarget* widget = data.script.Get()) widget->OnTouchDrag(touch.position);
        return;
    }
}

void TouchScreenValSimple::RemoveButton(const engine::Touch& touch) {
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&touch](const auto& entry) { return entry.first == touch.fingerId; });
    if (it == buttons.end()) return;
    if (ITouchTarget* widget = it->second.script.Get()) widget->OnRelease(touch.position);
    buttons.erase(it);
}

void TouchScreenValSimple::ReleaseAll() {
    auto held = std::move(buttons);
    buttons.clear();
    for (auto& [finger, data] : held) {
        if (ITouchTarget* widget = data.script.Get()) widget->OnRelease(data.lastPosition);
    }
}
