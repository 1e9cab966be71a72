#pragma once
// The input the game reads: touches, mouse, keys, virtual axes and buttons,
// and the gamepads' names. Everything describes the current frame and
// changes only in the frame's Input phase, the first of the frame, where
// the engine's "Input" system applies what was injected (InputInjector)
// since the last one:
//   - "Down" and "Up" are true for exactly the one frame in which a change
//     takes effect; a key pressed and released before one frame reads as
//     down in that frame and up in the next;
//   - a touch is Began in the frame it goes down, then Stationary unless it
//     moves, Moved in a frame it moves, Ended (or Canceled) in the frame it
//     lifts, and gone the frame after.
// Without a running engine, or before anything was injected, input is idle.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector3.h"

namespace engine {

class Input {
public:  // touches
    [[nodiscard]] static int touchCount();
    // Throws std::out_of_range outside [0, touchCount()).
    [[nodiscard]] static Touch GetTouch(int index);
    // In the order the fingers went down; valid until the next Input phase.
    [[nodiscard]] static std::span<const Touch> touches();
    // Off, a finger that goes down while another one is on the screen is
    // never reported. On by default. Takes effect for the next finger down;
    // setting it needs a running engine.
    [[nodiscard]] static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);

public:  // mouse, in screen pixels; buttons 0 to 6 (0 the primary)
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

public:  // keys, mouse buttons and gamepad buttons
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    // By the input settings' key name ("space", "left shift", "joystick button
    // 0"); throws std::invalid_argument for a name that is no key.
    [[nodiscard]] static bool GetKey(std::string_view name);
    [[nodiscard]] static bool GetKeyDown(std::string_view name);
    [[nodiscard]] static bool GetKeyUp(std::string_view name);
    // Any key or mouse button held, or gone down this frame.
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();

public:  // virtual axes and buttons of the input settings (axis_settings.h)
    // Each throws std::invalid_argument for a name the settings do not hold.
    [[nodiscard]] static float GetAxis(std::string_view name);     // smoothed where the axis is
    [[nodiscard]] static float GetAxisRaw(std::string_view name);  // without smoothing
    [[nodiscard]] static bool GetButton(std::string_view name);    // a positive key is held
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);
    // Every axis is put at rest, and every axis, key and button reads as
    // released until the next Input phase.
    static void ResetInputAxes();

public:  // devices
    [[nodiscard]] static std::vector<std::string> GetJoystickNames();

public:  // typing
    // The characters typed this frame, in UTF-8 ('\b' a backspace, '\n' the
    // return key); empty in a frame without typing. Valid until the next
    // Input phase.
    [[nodiscard]] static std::string_view inputString();
};

}  // namespace engine
