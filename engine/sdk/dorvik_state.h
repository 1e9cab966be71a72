#pragma once
// Internal to the gamepad SDK stand-in: the state its three parts share.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/dorvik_input.h"

namespace engine::dorvik_detail {

struct PadState {
    // The hardware.
    bool isConnected = false;
    int modelNumber = 0;
    std::set<int> held;
    std::set<int> pressedSinceSample;
    std::map<std::string, float, std::less<>> rawAxes;
    std::vector<std::string> joystickNames;
    // The SDK.
    bool isSdkInitialized = false;
    bool isInputInitialized = false;
    int registeredManagers = 0;
    bool isMultiTouchEnabled = false;
    DorvikInputSettings settings;
    // The input layer's frame.
    std::set<int> downThisFrame;
    std::map<std::string, float, std::less<>> smoothedAxes;
    bool isAtRest = false;  // ResetInputAxes until the next sample
};

[[nodiscard]] PadState& Pad();
// Makes sure the current engine samples the pad each frame.
void EnsureSampling();

}  // namespace engine::dorvik_detail
