#pragma once
// The device locale ("en-GB": language, hyphen, country) from the maker's
// native locale plugin. The plugin class is bound once; every call asks it
// again, since the player may change the locale while the game runs.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/android_bridge_class_custom.h"

class LocaleGetter final {
public:
    static constexpr std::string_view kPluginClass = "com.corvanta.localegetter.KeltoPlugin";
    static constexpr std::string_view kLocaleMethod = "getCurrentLocaleString";

    static void Init();
    // None off Android or when the plugin does not answer.
    [[nodiscard]] static std::optional<std::string> GetLocale();

    static void ResetForTesting() noexcept {
        javaClass.reset();
        initialized = false;
    }

    LocaleGetter() = delete;

private:
    static inline std::unique_ptr<AndroidBridgeClassCustom> javaClass;  // NOLINT
    static inline bool initialized = false;                             // NOLINT
};
