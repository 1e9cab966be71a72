#pragma once
// The gamepad SDK's input layer, which the game reads in place of the
// engine's input for keys and axes. Keys are the engine's key-code numbers;
// axes are named ("Axis1" ... "Axis15"). What it reports is fed by tests
// through DorvikPad; it samples once a frame, at the start of the stand-ins'
// pass in the Input phase:
//   - a key went down in a frame when it was pressed since the last sample
//     (pressed between frames: down in the next frame, even if released again);
//   - a smoothed axis moves towards its raw value by `sensitivity` per second
//     of unscaled time; a raw axis is the value fed, clamped to [-1, 1];
//   - ResetInputAxes puts every key and axis at rest until the next sample
//     and the smoothed axes at 0. An axis never fed reads 0.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DorvikController;
class DorvikControllerManager;

// The SDK's input object: how its axes behave.
struct DorvikInputSettings {
    float sensitivity = 3.0f;  // axis units per second
};

class DorvikInput final {
public:  // set-up
    static void RegisterControllerManager(DorvikControllerManager& manager);
    static void Init(const DorvikInputSettings& settings, DorvikController& controller);
    static void SetMultiTouchEnabled(bool enabled);

public:  // reads
    [[nodiscard]] static std::vector<std::string> GetJoystickNames();
    [[nodiscard]] static float GetAxisRaw(std::string_view axisName);
    [[nodiscard]] static float GetAxis(std::string_view axisName);
    [[nodiscard]] static bool GetKey(int keyCode);
    [[nodiscard]] static bool GetKeyDown(int keyCode);
    [[nodiscard]] static bool anyKeyDown();
    static void ResetInputAxes();

public:  // what the game did
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static int RegisteredManagerCount();
    [[nodiscard]] static bool IsMultiTouchEnabled();

    DorvikInput() = delete;
};

}  // namespace engine
