/*
 * Sends connectivity calls to the static methods of one Java class, held in an optional that the
 * whole program shares. The queries go through Ask, which binds the class on demand, while
 * Register and Deregister do nothing until it is bound.
 */
#include "game/loading/connectivity/connectivity_android.h"

#include <string>

#include "game/core/static_reset.h"

namespace Vexmo::Connectivity::Internal {

void ConnectivityAndroid::Init() {
    // One binding and one native "init" for the run, however many bases initialise.
    if (javaClass) return;
    javaClass.emplace(std::string(kPluginClass));
    javaClass->CallStatic("init", true);
}

void ConnectivityAndroid::Register() {
    if (javaClass) javaClass->CallStatic("register");
}

void ConnectivityAndroid::Deregister() {
    if (javaClass) javaClass->CallStatic("deregister");
}

bool ConnectivityAndroid::IsConnected() {
    return Ask("isConnected");
}
bool ConnectivityAndroid::IsConnectedWifi() {
    return Ask("isConnectedWifi");
}
bool ConnectivityAndroid::IsConnectedMobile() {
    return Ask("isConnectedMobile");
}
bool ConnectivityAndroid::IsConnectedFast() {
    return Ask("isConnectedFast");
}

bool ConnectivityAndroid::Ask(std::string_view method) {
    // Init leaves javaClass filled, so the dereference below has a value.
    if (!javaClass) Init();
    return javaClass->CallStatic<bool>(method);
}

}  // namespace Vexmo::Connectivity::Internal

// A reset empties the optional, so the next Init or query binds the class and calls "init" again.
static const StaticReset kReset{"ConnectivityAndroid",
                                &Vexmo::Connectivity::Internal::ConnectivityAndroid::ResetForTesting};
