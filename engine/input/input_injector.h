#pragma once
// Input from outside the game: tests, and the input script of the game
// program. Every call queues one change; the queue is applied in order in
// the next frame's Input phase (input.h), one change per key, button or
// finger per frame, so a press and a release queued together show in two
// frames. A change asked during a frame's Input phase, by an input script
// player, takes effect in that same frame.
//
// Each call needs a running engine. A touch call that does not fit the
// finger's state as the queue leaves it (down twice, up without down) is a
// fault of the caller and throws std::logic_error.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

class InputInjector {
public:  // touches, at screen pixels
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    // Down once everything queued so far has been applied.
    [[nodiscard]] static bool IsFingerDown(int fingerId);

public:  // keys and buttons
    // JoystickButtonN presses button N of gamepad 1. Throws
    // std::invalid_argument for KeyCode::None.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void MouseButtonDown(int button);  // 0 to 6
    static void MouseButtonUp(int button);
    static void MouseMove(Vector2 position);

public:  // axes and devices
    // The raw level of an axis of the input settings. Mouse axes take it as
    // one frame's movement; the others hold it until the next value. Throws
    // std::invalid_argument for a name the settings do not hold.
    static void SetAxisRaw(std::string_view axis, float value);
    static void SetJoystickNames(std::vector<std::string> names);

public:  // typing
    // Characters typed in one frame (see TextEvent).
    static void TypeText(std::string text);

public:  // any of the above, as a record
    static void Inject(const InputEvent& event);
};

}  // namespace engine
