/*
 * Passes each finger's touch to the menu widget it first landed on. Began finds the widget and
 * stores it in a held slot under the finger's id; Moved and Ended or Canceled go to that slot's
 * widget, wherever the finger is by then.
 */
#include "game/menus/menu_touch_input.h"

#include "engine/input/input.h"
#include "engine/ui/ui_raycaster.h"
#include "game/player/look/touch_screen_val.h"

void MenuTouchInput::FrameUpdate() {
    const engine::Camera* camera = menuCamera.Get();
    if (camera == nullptr) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            // Screen-space canvases (the privacy window, say) lie in front of the menu.
            if (engine::UiRaycaster::TopHit(touch.position) != nullptr) continue;
            const TouchHit hit = FindTouchTarget(camera, touch.position, TouchScreenVal::kQueryLength,
                                                 1 << TouchScreenVal::kPressedLayer);
            if (hit.widget == nullptr) continue;
            for (Held& slot : held) {
                if (slot.widget != nullptr) continue;
                // The widget pointer cannot tell whether its object still exists, so the Ref to
                // its component is kept beside it. It is taken before OnClick, which may change
                // the menu.
                slot = {touch.fingerId, hit.widget,
                        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(hit.widget))};
                break;
            }
            hit.widget->OnClick(touch.position);
        } else if (touch.phase == engine::TouchPhase::Moved) {
            // The shop's card strips scroll by the finger that holds them.
            for (Held& slot : held) {
                if (slot.widget == nullptr || slot.fingerId != touch.fingerId || !slot.owner) continue;
                slot.widget->OnTouchDrag(touch.position);
            }
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            for (Held& slot : held) {
                if (slot.widget == nullptr || slot.fingerId != touch.fingerId) continue;
                if (slot.owner) slot.widget->OnRelease(touch.position);
                // Freed even when the owner is gone, so the slot can serve a new touch.
                slot = {};
            }
        }
    }
}
