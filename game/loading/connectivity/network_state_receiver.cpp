/*
 * Turns the plugin's text notice into a bool on a static event.
 */
#include "game/loading/connectivity/network_state_receiver.h"

namespace Vexmo::Connectivity::Internal {

void NetworkStateReceiver::NetworkStateChange(const std::string& text) {
    if (onNetworkStateChangeEvent) onNetworkStateChangeEvent.Fire(text == "1");
}

void NetworkStateReceiver::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // Native code calls by this string, so it must stay as the plugin sends it.
    table.Add("NetworkStateChange", &NetworkStateReceiver::NetworkStateChange);
}

}  // namespace Vexmo::Connectivity::Internal
