/*
 * Turns the shared PadState into per-frame answers for keys and axes. Once an Init has called
 * EnsureSampling, the frame step Sample moves pending presses into downThisFrame and the smoothed
 * axes towards their raw values. The reads look at that state and, for keys, at the engine's Input
 * as well. ResetInputAxes raises isAtRest, which silences key and axis reads until the next Sample
 * lowers it.
 */
#include "engine/sdk/dorvik_input.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/math/mathf.h"
#include "engine/sdk/dorvik_state.h"
#include "engine/sdk/sdk_pump.h"

namespace engine {
namespace dorvik_detail {
namespace {

void Sample() {
    PadState& pad = Pad();
    // After the swap the presses gathered since the last sample are this frame's, and the previous
    // frame's set is what gets cleared. Clearing first would lose the new presses.
    pad.downThisFrame.swap(pad.pressedSinceSample);
    pad.pressedSinceSample.clear();
    pad.isAtRest = false;
    // With a sensitivity of 3 and a frame of 0.02 s the step is 0.06, so an axis fed 1 climbs from
    // 0 in 17 frames.
    const float step = pad.settings.sensitivity * Time::unscaledDeltaTime();
    for (const auto& [name, raw] : pad.rawAxes) {
        // An axis seen for the first time is inserted at 0, so it too starts from rest.
        float& smoothed = pad.smoothedAxes[name];
        smoothed = Mathf::MoveTowards(smoothed, raw, step);
    }
    // Axes no longer fed fall back to rest the same way.
    for (auto& [name, smoothed] : pad.smoothedAxes) {
        if (!pad.rawAxes.contains(name)) smoothed = Mathf::MoveTowards(smoothed, 0, step);
    }
}

float AxisIn(const std::map<std::string, float, std::less<>>& axes, std::string_view name) {
    const auto found = axes.find(name);
    return found == axes.end() ? 0.0f : found->second;
}

}  // namespace

PadState& Pad() {
    static PadState state;
    return state;
}

void EnsureSampling() {
    // Only the address matters: it is the same on every call, so repeated calls pass the same key.
    static const int key = 0;
    SdkPump::AddFrameStep(&key, Sample);
    SdkPump::Install();
}

}  // namespace dorvik_detail

using dorvik_detail::Pad;

void DorvikInput::RegisterControllerManager(DorvikControllerManager& /*manager*/) {
    // Counts calls, not distinct managers: the same one registered twice counts as 2.
    ++Pad().registeredManagers;
}

void DorvikInput::Init(const DorvikInputSettings& settings, DorvikController& /*controller*/) {
    Pad().settings = settings;
    Pad().isInputInitialized = true;
    dorvik_detail::EnsureSampling();
}

void DorvikInput::SetMultiTouchEnabled(bool enabled) {
    Pad().isMultiTouchEnabled = enabled;
}

std::vector<std::string> DorvikInput::GetJoystickNames() {
    return Pad().joystickNames;
}

float DorvikInput::GetAxisRaw(std::string_view axisName) {
    return Pad().isAtRest ? 0.0f : dorvik_detail::AxisIn(Pad().rawAxes, axisName);
}

float DorvikInput::GetAxis(std::string_view axisName) {
    return Pad().isAtRest ? 0.0f : dorvik_detail::AxisIn(Pad().smoothedAxes, axisName);
}

// The layer stands in for the device's input, so the device's own keys (the
// phone's back key is Escape) count beside the pad's.
bool DorvikInput::GetKey(int keyCode) {
    if (Pad().isAtRest) return false;
    // The held set is read directly, not through Sample, whereas GetKeyDown depends on what the
    // last sample collected.
    return Pad().held.contains(keyCode) || Input::GetKey(static_cast<KeyCode>(keyCode));
}

bool DorvikInput::GetKeyDown(int keyCode) {
    if (Pad().isAtRest) return false;
    return Pad().downThisFrame.contains(keyCode) || Input::GetKeyDown(static_cast<KeyCode>(keyCode));
}

bool DorvikInput::anyKeyDown() {
    return !Pad().isAtRest && (!Pad().downThisFrame.empty() || Input::anyKeyDown());
}

void DorvikInput::ResetInputAxes() {
    // The raw axes and held keys are kept, so after the next sample a stick still pushed reads its
    // full raw value at once, while GetAxis climbs again from 0.
    Pad().isAtRest = true;
    for (auto& [name, smoothed] : Pad().smoothedAxes) smoothed = 0;
}

bool DorvikInput::IsInitialized() {
    return Pad().isInputInitialized;
}

int DorvikInput::RegisteredManagerCount() {
    return Pad().registeredManagers;
}

bool DorvikInput::IsMultiTouchEnabled() {
    return Pad().isMultiTouchEnabled;
}

}  // namespace engine
