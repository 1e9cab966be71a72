#pragma once
// A connectivity back end: how one platform answers whether the device is
// online and listens for network changes.

namespace Vexmo::Connectivity::Internal {

class IConnectivity {
public:
    virtual ~IConnectivity() = default;
    virtual void Init() = 0;
    [[nodiscard]] virtual bool IsConnected() = 0;
    [[nodiscard]] virtual bool IsConnectedWifi() = 0;
    [[nodiscard]] virtual bool IsConnectedMobile() = 0;
    [[nodiscard]] virtual bool IsConnectedFast() = 0;
    // The native listener: while registered, network changes arrive as the
    // notice "NetworkStateChange" on the object "NetworkStateReceiver".
    virtual void Deregister() = 0;
    virtual void Register() = 0;
};

}  // namespace Vexmo::Connectivity::Internal
