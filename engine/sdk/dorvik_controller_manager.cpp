/*
 * Reports the one pad held in the shared state behind Pad(), which the input layer uses too. Init
 * sets two flags: the manager's own, which gates that manager's answers, and the SDK-wide one,
 * which gates the controller for every caller. A second manager without its own Init therefore
 * reports no pad even while the controller says Connected.
 */
#include "engine/sdk/dorvik_controller_manager.h"

#include "engine/sdk/dorvik_state.h"

namespace engine {

using dorvik_detail::Pad;

DorvikControllerState DorvikController::GetState() const noexcept {
    const dorvik_detail::PadState& pad = Pad();
    // Connecting is never returned here.
    return pad.isSdkInitialized && pad.isConnected ? DorvikControllerState::Connected
                                                   : DorvikControllerState::Disconnected;
}

int DorvikController::GetModelNumber() const noexcept {
    return IsConnected() ? Pad().modelNumber : 0;
}

DorvikController& DorvikController::Instance() noexcept {
    static DorvikController controller;
    return controller;
}

void DorvikControllerManager::Init() {
    isInitialized = true;
    Pad().isSdkInitialized = true;
    // DorvikInput::Init asks for the same sampling, so either may come first.
    dorvik_detail::EnsureSampling();
}

int DorvikControllerManager::GetConnectedControllerCount() const noexcept {
    return isInitialized && Pad().isConnected ? 1 : 0;
}

bool DorvikControllerManager::IsControllerConnected() const noexcept {
    return isInitialized && GetController().IsConnected();
}

SdkEvent<DorvikControllerState>& DorvikControllerManager::OnControllerStateChanged() {
    static SdkEvent<DorvikControllerState> event;
    return event;
}

}  // namespace engine
