#include "game/tools/connectivity_example.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/tools/gui_grid.h"

namespace Vexmo::Connectivity {

void ConnectivityExample::OnConstruct() {
    engine::DontDestroyOnLoad(gameObject());
    InitInternal();
    Register();
    onNetworkStateChangeEvent.Add(*this, &ConnectivityExample::NetworkStateChangeEvent);
}

void ConnectivityExample::OnRemoved() {
    // The event is static: a destroyed sample must not stay listed in it.
    onNetworkStateChangeEvent.Remove(*this, &ConnectivityExample::NetworkStateChangeEvent);
}

void ConnectivityExample::NetworkStateChangeEvent(bool /*isConnected*/) {}

void ConnectivityExample::DrawImmediateGui() {
    // The buttons only show where a game would ask the module; a press is ignored.
    (void)GUIGrid::Button(0, 1, "Is conn?");
    (void)GUIGrid::Button(1, 1, "Is conn\nWIFI?");
    (void)GUIGrid::Button(2, 1, "Is conn\nMobile?");
    (void)GUIGrid::Button(3, 1, "Is conn\nFast?");
}

}  // namespace Vexmo::Connectivity
