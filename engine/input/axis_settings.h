#pragma once
// The input settings: the named virtual axes and buttons that GetAxis and
// GetButton read. Axes driven by keys are smoothed toward their raw value;
// mouse and gamepad axes report their raw value as it is.

#include <span>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

enum class AxisSource {
    Keys,    // the key pairs below, or an injected level; smoothed
    MouseX,  // pointer movement, pixels × sensitivity, plus any injected delta
    MouseY,
    MouseWheel,  // injected deltas only
    Joystick,    // an injected stick position
};

struct AxisSettings {
    std::string name;
    AxisSource source = AxisSource::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 0;      // units a second back toward a smaller target (keys only)
    float dead = 0.001f;    // magnitudes below this read as 0
    float sensitivity = 1;  // keys: units a second toward the target; mouse: factor on pixels
    bool snap = false;      // keys: a reversal jumps to 0 before it moves on

    [[nodiscard]] bool IsSmoothed() const noexcept { return source == AxisSource::Keys; }
    [[nodiscard]] bool IsPerFrameDelta() const noexcept {
        return source == AxisSource::MouseX || source == AxisSource::MouseY ||
               source == AxisSource::MouseWheel;
    }
};

// The engine's default axes and buttons ("Horizontal", "Vertical", "Fire1" to
// "Fire3", "Jump", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Submit",
// "Cancel") and the gamepad axes "Axis1" to "Axis15" (stick axes 1 to 15)
// that this project's settings define.
[[nodiscard]] std::span<const AxisSettings> InputAxisSettings();
// Its index in InputAxisSettings(), or -1.
[[nodiscard]] int FindInputAxis(std::string_view name) noexcept;

// One frame of smoothing: `current` moves toward `target` by sensitivity ×
// dt, or by gravity × dt when the target is nearer to 0 than `current` is,
// never past the target; with snap, a target of the other sign first puts
// `current` at 0.
[[nodiscard]] float StepSmoothedAxis(const AxisSettings& settings, float current, float target,
                                     float deltaSeconds) noexcept;

}  // namespace engine
