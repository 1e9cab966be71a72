#pragma once
// The Android back end: every call goes to the native plugin. It is the back
// end of every ConnectivityBase, whatever the platform.

#include "game/loading/connectivity/connectivity_android.h"
#include "game/loading/connectivity/i_connectivity.h"

namespace Vexmo::Connectivity::Internal {

class ConnectivitySetterAndroid final : public IConnectivity {
public:
    void Init() override { ConnectivityAndroid::Init(); }
    [[nodiscard]] bool IsConnected() override { return ConnectivityAndroid::IsConnected(); }
    [[nodiscard]] bool IsConnectedWifi() override { return ConnectivityAndroid::IsConnectedWifi(); }
    [[nodiscard]] bool IsConnectedMobile() override { return ConnectivityAndroid::IsConnectedMobile(); }
    [[nodiscard]] bool IsConnectedFast() override { return ConnectivityAndroid::IsConnectedFast(); }
    void Deregister() override { ConnectivityAndroid::Deregister(); }
    void Register() override { ConnectivityAndroid::Register(); }
};

}  // namespace Vexmo::Connectivity::Internal
