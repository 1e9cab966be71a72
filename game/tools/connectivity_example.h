#pragma once
// The connectivity module's sample: sets the module up, listens for network
// changes and draws four query buttons that, as in the module's own sample,
// do nothing when pressed.

#include "game/loading/connectivity/connectivity_base.h"

namespace Vexmo::Connectivity {

class ConnectivityExample final : public Internal::ConnectivityBase {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:  // the change notices
    void NetworkStateChangeEvent(bool isConnected);
};

}  // namespace Vexmo::Connectivity
