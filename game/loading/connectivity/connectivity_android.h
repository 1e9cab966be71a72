#pragma once
// The maker's native connectivity plugin, reached through the engine's
// Android bridge by its static methods.

#include <optional>
#include <string_view>

#include "engine/sdk/android_java_class.h"

namespace Vexmo::Connectivity::Internal {

class ConnectivityAndroid final {
public:  // commands
    // Binds the plugin's class and calls its "init" with true, the first time.
    static void Init();
    // Neither binds the class: before any Init there is nothing to call, and
    // nothing happens.
    static void Register();
    static void Deregister();

public:  // queries; each binds the class first when none is bound
    [[nodiscard]] static bool IsConnected();
    [[nodiscard]] static bool IsConnectedWifi();
    [[nodiscard]] static bool IsConnectedMobile();
    [[nodiscard]] static bool IsConnectedFast();

public:  // tests
    static void ResetForTesting() noexcept { javaClass.reset(); }

    static constexpr std::string_view kPluginClass = "com.corvanta.connectivity.ConnectivityPlugin";
    static inline std::optional<engine::AndroidJavaClass> javaClass;

    ConnectivityAndroid() = delete;

private:
    [[nodiscard]] static bool Ask(std::string_view method);
};

}  // namespace Vexmo::Connectivity::Internal
