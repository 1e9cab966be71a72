#pragma once
// The vendor's gamepad SDK: its controller manager, a component the game finds
// on a scene object, and the one controller it reports. The pad itself is
// driven by tests through DorvikPad (dorvik_pad.h). Until the manager's Init,
// the SDK reports no controller. Main thread only.

#include "engine/core/component.h"
#include "engine/sdk/sdk_event.h"

namespace engine {

enum class DorvikControllerState { Disconnected = 0, Connected = 1, Connecting = 2 };

class DorvikController {
public:  // queries
    [[nodiscard]] DorvikControllerState GetState() const noexcept;
    [[nodiscard]] bool IsConnected() const noexcept { return GetState() == DorvikControllerState::Connected; }
    // The pad's model number; 0 while none is connected.
    [[nodiscard]] int GetModelNumber() const noexcept;

    [[nodiscard]] static DorvikController& Instance() noexcept;

private:
    DorvikController() = default;
};

class DorvikControllerManager final : public Component {
public:  // the SDK
    // Binds to the vendor's service app; the game checks that it is installed first.
    void Init();
    [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized; }
    // 0 or 1; 0 before Init.
    [[nodiscard]] int GetConnectedControllerCount() const noexcept;
    [[nodiscard]] bool IsControllerConnected() const noexcept;
    [[nodiscard]] DorvikController& GetController() const noexcept { return DorvikController::Instance(); }

public:  // events
    // A pad connected or went, once any manager is initialised; raised on the
    // main thread in the Input phase of the next frame.
    [[nodiscard]] static SdkEvent<DorvikControllerState>& OnControllerStateChanged();

private:
    bool isInitialized = false;
};

}  // namespace engine
