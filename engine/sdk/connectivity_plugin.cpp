/*
 * Answers the plugin's Java calls from the application's reachability at the time of each call, so
 * there is no second copy of the network state to fall out of step. ChangeNetwork alters that
 * reachability and, while the game is registered, reports the change through SendNotice.
 * RegisterStandIn resets the flags and hands the bridge the method bodies that read and write
 * them.
 */
#include "engine/sdk/connectivity_plugin.h"

#include <atomic>

#include "engine/sdk/android_bridge.h"
#include "engine/sdk/native_messages.h"

namespace engine {
namespace {

// Plugin calls may come from any attached thread; each flag stands alone.
std::atomic<bool> registered = false;
std::atomic<bool> fast = true;
std::atomic<int> initCount = 0;

bool IsConnected() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

}  // namespace

void ConnectivityPlugin::ChangeNetwork(NetworkReachability reachability) {
    // Read before the write below; afterwards the old value is gone and every call would look like
    // no change.
    const NetworkReachability before = Application::internetReachability();
    Application::SetInternetReachability(reachability);
    // The reachability is already set by now, so returning here drops only the notice. Going from
    // the local network to the carrier's counts as a change and sends "1" again.
    if (before == reachability || !registered || !AndroidBridge::isAvailable()) return;
    SendNotice(IsConnected() ? "1" : "0");
}

void ConnectivityPlugin::SetFast(bool isFast) noexcept {
    fast = isFast;
}

void ConnectivityPlugin::SendNotice(std::string text) {
    NativeMessages::Send(std::string(kReceiverObject), std::string(kReceiverMethod), std::move(text));
}

bool ConnectivityPlugin::IsRegistered() noexcept {
    return registered;
}

int ConnectivityPlugin::InitCount() noexcept {
    return initCount;
}

void ConnectivityPlugin::RegisterStandIn() {
    // Registering again forgets an earlier "register" call, so ChangeNetwork sends nothing until
    // the game calls it anew.
    registered = false;
    fast = true;
    initCount = 0;
    using T = JavaType;
    JavaStandIn plugin;
    plugin.StaticMethod("init", {T::Boolean}, T::Void, [](JavaArgs) -> JavaValue {
        // The boolean argument is ignored; only the call is counted.
        ++initCount;
        return {};
    });
    plugin.StaticMethod("isConnected", {}, T::Boolean, [](JavaArgs) -> JavaValue { return IsConnected(); });
    plugin.StaticMethod("isConnectedWifi", {}, T::Boolean, [](JavaArgs) -> JavaValue {
        return Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
    });
    plugin.StaticMethod("isConnectedMobile", {}, T::Boolean, [](JavaArgs) -> JavaValue {
        return Application::internetReachability() == NetworkReachability::ReachableViaCarrierDataNetwork;
    });
    plugin.StaticMethod("isConnectedFast", {}, T::Boolean,
                        [](JavaArgs) -> JavaValue { return IsConnected() && fast; });
    plugin.StaticMethod("register", {}, T::Void, [](JavaArgs) -> JavaValue {
        registered = true;
        return {};
    });
    plugin.StaticMethod("deregister", {}, T::Void, [](JavaArgs) -> JavaValue {
        registered = false;
        return {};
    });
    AndroidBridge::Register(std::string(kClassName), std::move(plugin));
}

}  // namespace engine
