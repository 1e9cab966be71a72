/*
 * Operates canvas controls by calling their handlers directly, with pointer data built here
 * instead of by an event system. Both actions refuse a control that is inactive, disabled or not
 * interactable, and run the handlers through Engine::Guard. A true result means the control was
 * operated, not that its listeners succeeded.
 */
#include "engine/ui/ui_tester.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

bool UiTester::Click(Selectable& control) {
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
    PointerEventData data;
    data.pointerId = PointerEventData::kTesterPointer;
    // A control without a screen rectangle is still clicked, with (0, 0) as its position.
    data.position = ScreenPointOf(control).value_or(Vector2::zero());
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.pointerPress = Ref<GameObject>(&control.gameObject());
    // The plain reference cannot tell that its control is gone, so this Ref is tested before each
    // later call.
    Ref<Selectable> target(&control);
    Engine::Guard(control, "OnPointerDown", [&] { control.OnPointerDown(data); });
    // A listener may destroy the control between the calls.
    if (target) Engine::Guard(control, "OnPointerUp", [&] { control.OnPointerUp(data); });
    if (target) Engine::Guard(control, "OnPointerClick", [&] { control.OnPointerClick(data); });
    return true;
}

bool UiTester::ChooseOption(Dropdown& dropdown, int index) {
    // Checked before the control's state, so a bad index throws even on a disabled drop-down.
    if (index < 0 || index >= static_cast<int>(dropdown.options.size())) {
        throw std::out_of_range("Drop-down \"" + dropdown.name() + "\" has no entry " +
                                std::to_string(index));
    }
    if (!dropdown.isActiveAndEnabled() || !dropdown.IsInteractable()) return false;
    dropdown.Show();
    Engine::Guard(dropdown, "OnValueChanged", [&] { dropdown.SetValue(index); });
    dropdown.Hide();
    return true;
}

std::optional<Vector2> UiTester::ScreenPointOf(const Component& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    // A missing RectTransform and a rectangle that has no place on the screen give the same empty
    // result.
    if (rect == nullptr) return std::nullopt;
    const std::optional<Rect> screen = rect->ScreenRect();
    if (!screen) return std::nullopt;
    return screen->center();
}

}  // namespace engine
