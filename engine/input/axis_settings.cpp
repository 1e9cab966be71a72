/*
 * Holds the table of named axes and buttons, and the arithmetic that eases a key-driven axis
 * toward its raw value. The table is built once, on first use, and stays constant, so an index
 * from FindInputAxis remains valid for the span from InputAxisSettings. Smoothing keeps no state
 * here: the caller passes in the current value and stores the result.
 */
#include "engine/input/axis_settings.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// At 3 units a second, a key axis takes a third of a second to go from 0 to 1, and as long to fall
// back.
AxisSettings KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                     KeyCode altPositive) {
    AxisSettings axis;
    axis.name = std::move(name);
    axis.negative = negative;
    axis.positive = positive;
    axis.altNegative = altNegative;
    axis.altPositive = altPositive;
    axis.gravity = 3;
    axis.sensitivity = 3;
    axis.snap = true;
    return axis;
}

// A button answers almost at once: 1000 units a second either way.
AxisSettings Button(std::string name, KeyCode positive, KeyCode altPositive) {
    AxisSettings axis;
    axis.name = std::move(name);
    axis.positive = positive;
    axis.altPositive = altPositive;
    axis.gravity = 1000;
    axis.sensitivity = 1000;
    return axis;
}

AxisSettings Moved(std::string name, AxisSource source, float sensitivity) {
    AxisSettings axis;
    axis.name = std::move(name);
    axis.source = source;
    // No dead zone, so even the smallest movement counts.
    axis.dead = 0;
    axis.sensitivity = sensitivity;
    return axis;
}

std::vector<AxisSettings> BuildSettings() {
    std::vector<AxisSettings> axes = {
        KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        KeyAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        Button("Fire1", KeyCode::LeftControl, KeyCode::Mouse0),
        Button("Fire2", KeyCode::LeftAlt, KeyCode::Mouse1),
        Button("Fire3", KeyCode::LeftShift, KeyCode::Mouse2),
        Button("Jump", KeyCode::Space, KeyCode::None),
        Moved("Mouse X", AxisSource::MouseX, 0.1f),
        Moved("Mouse Y", AxisSource::MouseY, 0.1f),
        Moved("Mouse ScrollWheel", AxisSource::MouseWheel, 0.1f),
        Button("Submit", KeyCode::Return, KeyCode::JoystickButton0),
        Button("Cancel", KeyCode::Escape, KeyCode::JoystickButton1),
    };
    // These keep the default sensitivity of 1 and dead zone of 0.001, and follow the named entries
    // in the table.
    for (int i = 1; i <= 15; ++i) {
        AxisSettings stick;
        stick.name = "Axis" + std::to_string(i);
        stick.source = AxisSource::Joystick;
        axes.push_back(stick);
    }
    return axes;
}

const std::vector<AxisSettings>& Settings() {
    static const std::vector<AxisSettings> settings = BuildSettings();
    return settings;
}

}  // namespace

std::span<const AxisSettings> InputAxisSettings() {
    return Settings();
}

int FindInputAxis(std::string_view name) noexcept {
    const auto& settings = Settings();
    // Exact, case-sensitive match; the first entry with the name wins.
    for (size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float StepSmoothedAxis(const AxisSettings& settings, float current, float target,
                       float deltaSeconds) noexcept {
    // With snap, sensitivity 3 and 0.1 s, going from 0.6 toward -1 restarts at 0 and ends at -0.3.
    // The zero tests keep a released key (target 0) from snapping, so it eases off by gravity
    // instead.
    if (settings.snap && target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    // Compares magnitudes, so without snap a reversal from 1 to -1 is no easing off and uses
    // sensitivity.
    const bool easingOff = std::fabs(target) < std::fabs(current);
    const float rate = easingOff ? settings.gravity : settings.sensitivity;
    return Mathf::MoveTowards(current, target, rate * deltaSeconds);
}

}  // namespace engine
