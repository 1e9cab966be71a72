/*
 * Asks the Android plugin for the build number on demand, binding its class on first use and
 * turning a failed or zero answer into none.
 */
#include "game/services/version_checker.h"

#include <string>

#include "engine/base/log.h"
#include "engine/sdk/java_types.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"VersionChecker", &VersionChecker::ResetForTesting};

void VersionChecker::Init() {
    javaClass = std::make_unique<engine::AndroidJavaClass>(std::string(kPluginClass));
    // Set only after the bind succeeds: if it throws, the flag keeps its value, so a failed first
    // bind is tried again on the next read.
    initialized = true;
}

std::optional<int> VersionChecker::GetBundleVersionCode() {
    try {
        if (!initialized) Init();
        const int code = javaClass->CallStatic<int>(kVersionCodeMethod);
        if (code == 0) return std::nullopt;
        return code;
    } catch (const engine::AndroidJavaException& e) {
        // The advert back end is chosen after this read: an error here must not stop it.
        if (!hasLoggedError) engine::LogWarning(std::string(kLogTag) + "version code unknown: " + e.what());
        hasLoggedError = true;
        return std::nullopt;
    }
}

void VersionChecker::ResetForTesting() noexcept {
    javaClass.reset();
    // Must fall together with the pointer, which GetBundleVersionCode dereferences unchecked while
    // this is true.
    initialized = false;
    hasLoggedError = false;
}
