#pragma once
// The test side of the gamepad SDK: the hardware. A test plugs the vendor's
// pad in and out and works keys and sticks; the SDK's manager and input layer
// report it (dorvik_controller_manager.h, dorvik_input.h). The keys and axes
// stand for whatever gamepad is plugged in; the joystick names are the ones
// the platform lists (empty: no gamepad at all). Main thread only.

#include <string>
#include <vector>

namespace engine {

class DorvikPad final {
public:
    static constexpr int kDefaultModel = 1;

public:  // the vendor's pad
    static void Connect(int modelNumber = kDefaultModel);
    // Releases every key and centres every axis.
    static void Disconnect();

public:  // any pad
    static void PressKey(int keyCode);
    static void ReleaseKey(int keyCode);
    static void SetAxis(std::string axisName, float value);
    static void SetJoystickNames(std::vector<std::string> names);

public:  // tests
    // Unplugged, nothing pressed, no joystick names; the SDK uninitialised.
    static void ResetForTesting();

    DorvikPad() = delete;
};

}  // namespace engine
