/*
 * Asks a Java class through the Android bridge whether a package is installed, creating the class
 * handle on first use.
 */
#include "game/player/input/is_app_installed.h"

#include "engine/sdk/android_bridge.h"
#include "engine/sdk/device_plugins.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"IsAppInstalled", &IsAppInstalled::ResetForTesting};
}

bool IsAppInstalled::Check(std::string_view bundleId) {
    // Tested before Init, so Check creates no Java handle off Android.
    if (!engine::AndroidBridge::isAvailable()) return false;
    if (!javaClass) Init();
    return javaClass->CallStatic<bool>("isAppInstalled", std::string(bundleId));
}

void IsAppInstalled::Init() {
    javaClass.emplace(std::string(engine::DevicePlugins::kInstalledAppClass));
}
