#pragma once
// The installed package's version code (the store build number) from the
// maker's native version-code plugin. The plugin class is bound once; each
// call asks it again. A code that cannot be read is unknown: the bridge's
// error is logged once per run and answered as none, and so is 0, which the
// bridge answers off the phone platforms.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/sdk/android_java_class.h"

class VersionChecker final {
public:
    static constexpr std::string_view kPluginClass = "com.corvanta.versioncodechecker.KeltoPlugin";
    static constexpr std::string_view kVersionCodeMethod = "getVersionCode";
    static constexpr std::string_view kLogTag = "[VersionChecker] ";

    // Binds (or binds again) the plugin class; the error of a missing class is the bridge's.
    static void Init();
    // None when the code is unknown.
    [[nodiscard]] static std::optional<int> GetBundleVersionCode();

    static void ResetForTesting() noexcept;
    VersionChecker() = delete;

private:
    static inline std::unique_ptr<engine::AndroidJavaClass> javaClass;  // NOLINT
    static inline bool initialized = false;                             // NOLINT
    static inline bool hasLoggedError = false;                          // NOLINT
};
