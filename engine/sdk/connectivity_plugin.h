#pragma once
// The maker's native connectivity plugin behind the Android bridge. Its
// answers follow the application's internet reachability, the one setting
// of the device's network: connected when reachable at all, Wi-Fi when over
// the local network, mobile when over the carrier's, fast when connected and
// the link is marked fast (the default). While registered ("register" until
// "deregister"), a change of the network sends the notice "NetworkStateChange"
// to the object "NetworkStateReceiver" with "1" when connected and "0" when
// not, through the native messages (delivered in the next frame).
//
// Static methods: "init"(boolean), "isConnected", "isConnectedWifi",
// "isConnectedMobile", "isConnectedFast" (each returning boolean),
// "register", "deregister".

#include <string>
#include <string_view>

#include "engine/app/application.h"

namespace engine {

class ConnectivityPlugin final {
public:  // names
    static constexpr std::string_view kClassName = "com.corvanta.connectivity.ConnectivityPlugin";
    static constexpr std::string_view kReceiverObject = "NetworkStateReceiver";
    static constexpr std::string_view kReceiverMethod = "NetworkStateChange";

public:  // the device's network, as tests and the program change it
    // Sets Application's reachability. On Android, while registered, any
    // change sends the notice; the same reachability again sends nothing.
    static void ChangeNetwork(NetworkReachability reachability);
    static void SetFast(bool isFast) noexcept;
    // The notice with any text, as a device might send it, registered or not.
    static void SendNotice(std::string text);

public:  // what the game did
    [[nodiscard]] static bool IsRegistered() noexcept;
    [[nodiscard]] static int InitCount() noexcept;

public:  // the bridge
    // Registers the stand-in with a fresh state: not registered, no init, fast.
    static void RegisterStandIn();

    ConnectivityPlugin() = delete;
};

}  // namespace engine
