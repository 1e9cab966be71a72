#pragma once
// The input changes that tests and input scripts inject. They wait in a
// queue and take effect in the Input phase of the next frame (input.h).

#include <string>
#include <variant>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

enum class TouchAction { Down, Move, Up, Cancel };

struct TouchEvent {
    int fingerId = 0;
    TouchAction action = TouchAction::Down;
    Vector2 position;  // screen pixels; kept as it was for Cancel
};

// Keyboard keys, mouse buttons (Mouse0..6) and gamepad buttons alike.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

struct MouseMoveEvent {
    Vector2 position;  // screen pixels
};

struct AxisEvent {
    std::string axis;  // a name of the input settings ("Horizontal", "Axis3")
    float value = 0;
};

struct JoystickNamesEvent {
    std::vector<std::string> names;
};

// Characters typed on the keyboard, in UTF-8, for the frame's inputString: a
// focused text field takes them. '\b' deletes the character before, '\n'
// ends the edit.
struct TextEvent {
    std::string text;
};

using InputEvent =
    std::variant<TouchEvent, KeyEvent, MouseMoveEvent, AxisEvent, JoystickNamesEvent, TextEvent>;

}  // namespace engine
