/*
 * Changes the simulated pad's shared state and reports when the vendor's pad comes or goes. The
 * connection, key and axis calls write into Pad(), the state shared with the SDK's other parts.
 * Connection events go through the pump and are raised in the next frame.
 */
#include "engine/sdk/dorvik_pad.h"

#include <algorithm>
#include <utility>

#include "engine/sdk/dorvik_controller_manager.h"
#include "engine/sdk/dorvik_state.h"
#include "engine/sdk/sdk_pump.h"

namespace engine {
namespace {

using dorvik_detail::Pad;

void ReportState(DorvikControllerState state) {
    // Tested now, not at delivery, so a change made before initialisation is never raised later.
    if (!Pad().isSdkInitialized) return;
    SdkPump::Deliver(Delivery::NextFrame(),
                     [state] { DorvikControllerManager::OnControllerStateChanged().Raise(state); });
}

}  // namespace

void DorvikPad::Connect(int modelNumber) {
    const bool wasConnected = Pad().isConnected;
    Pad().isConnected = true;
    Pad().modelNumber = modelNumber;
    if (!wasConnected) ReportState(DorvikControllerState::Connected);
}

void DorvikPad::Disconnect() {
    if (!Pad().isConnected) return;
    Pad().isConnected = false;
    Pad().modelNumber = 0;
    Pad().held.clear();
    Pad().rawAxes.clear();
    ReportState(DorvikControllerState::Disconnected);
}

void DorvikPad::PressKey(int keyCode) {
    dorvik_detail::EnsureSampling();
    // A repeat on a held key adds no new press. ReleaseKey leaves pressedSinceSample alone, so a
    // tap between two samples still leaves its mark.
    if (Pad().held.insert(keyCode).second) Pad().pressedSinceSample.insert(keyCode);
}

void DorvikPad::ReleaseKey(int keyCode) {
    Pad().held.erase(keyCode);
}

void DorvikPad::SetAxis(std::string axisName, float value) {
    dorvik_detail::EnsureSampling();
    // Out-of-range input is clamped, so 1.5 is stored as 1.0.
    Pad().rawAxes.insert_or_assign(std::move(axisName), std::clamp(value, -1.0f, 1.0f));
}

void DorvikPad::SetJoystickNames(std::vector<std::string> names) {
    Pad().joystickNames = std::move(names);
}

void DorvikPad::ResetForTesting() {
    Pad() = dorvik_detail::PadState{};
    DorvikControllerManager::OnControllerStateChanged().Clear();
}

}  // namespace engine
