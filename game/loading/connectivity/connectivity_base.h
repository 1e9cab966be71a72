#pragma once
// The connectivity module's component: asks its back end whether the device
// is online and forwards the plugin's change notices to one static event.

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/event_delegate.h"
#include "game/loading/connectivity/i_connectivity.h"

namespace Vexmo::Connectivity::Internal {

class ConnectivityBase : public engine::Component {
public:
    // The Android back end, on every platform.
    ConnectivityBase();

public:  // engine callbacks
    // Deregisters the native listener on pause and registers it on resume.
    void OnPaused(bool paused) override;

public:  // commands
    // Makes the receiver object when there is none, listens to it and
    // initialises the back end. Each notice is forwarded once, however many
    // bases ran it.
    void InitInternal();
    void Register() { connectivity->Register(); }
    void Deregister() { connectivity->Deregister(); }

public:  // queries
    [[nodiscard]] bool IsConnected() { return connectivity->IsConnected(); }
    [[nodiscard]] bool IsConnectedWifi() { return connectivity->IsConnectedWifi(); }
    [[nodiscard]] bool IsConnectedMobile() { return connectivity->IsConnectedMobile(); }
    [[nodiscard]] bool IsConnectedFast() { return connectivity->IsConnectedFast(); }

public:  // the change notices
    void OnNetworkStateChangeEvent(bool connected);
    static void ForwardNotice(bool connected);

    static inline EventExtensions::EventDelegate<bool> onNetworkStateChangeEvent;
    static constexpr std::string_view logTag = "[ConnectivityBase] ";

    // The static event and the receiver's outlive every component that
    // subscribed: a session's subscribers must not reach the next one.
    static void ResetForTesting() noexcept;

    std::unique_ptr<IConnectivity> connectivity;
};

}  // namespace Vexmo::Connectivity::Internal
