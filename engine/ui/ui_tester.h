#pragma once
// Clicks on canvas controls by object, for tests. A click here is what a
// press and release over the control do, without the screen: OnPointerDown,
// OnPointerUp and OnPointerClick, each guarded like the event system's calls.
// It works without an event system and on world-space canvases. To click by
// screen point, touch that point through InputInjector; ScreenPointOf gives
// a control's centre.

#include <optional>

#include "engine/math/vector2.h"

namespace engine {

class Component;
class Dropdown;
class Selectable;

class UiTester {
public:
    // False, and nothing called, when the control is not active and enabled
    // or not interactable.
    static bool Click(Selectable& control);
    // Opens the list and chooses the entry, as a player does; false as for
    // Click. An index outside the options throws std::out_of_range.
    static bool ChooseOption(Dropdown& dropdown, int index);
    // The centre of the object's rectangle on the screen (origin bottom-left),
    // when it is on a screen-space canvas.
    [[nodiscard]] static std::optional<Vector2> ScreenPointOf(const Component& element);

    UiTester() = delete;
};

}  // namespace engine
