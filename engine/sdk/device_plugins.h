#pragma once
// The maker's small native plugins behind the Android bridge, each one static
// method: the device locale, the installed build's version code, the
// application restart and the installed-application query.
//
//   "com.corvanta.localegetter.KeltoPlugin"        "getCurrentLocaleString" → String
//   "com.corvanta.versioncodechecker.KeltoPlugin"  "getVersionCode" → int
//   "com.corvanta.apprestart.KeltoPlugin"          "restartApp" (recorded; the run goes on)
//   "com.corvanta.isappinstalled.KeltoPlugin"      "isAppInstalled"(String package) → boolean
//
// Defaults: locale "en-US", version code 1, no application installed.

#include <string>
#include <string_view>

namespace engine {

class DevicePlugins final {
public:  // names
    static constexpr std::string_view kLocaleClass = "com.corvanta.localegetter.KeltoPlugin";
    static constexpr std::string_view kVersionCodeClass = "com.corvanta.versioncodechecker.KeltoPlugin";
    static constexpr std::string_view kRestartClass = "com.corvanta.apprestart.KeltoPlugin";
    static constexpr std::string_view kInstalledAppClass = "com.corvanta.isappinstalled.KeltoPlugin";

public:  // the device, as tests and the program set it
    // Language, hyphen, country: "en-GB".
    static void SetLocale(std::string locale);
    static void SetVersionCode(int versionCode);
    static void SetAppInstalled(std::string packageId, bool isInstalled);

public:  // what the game did
    [[nodiscard]] static int RestartCount();

public:  // the bridge
    static void RegisterStandIns();

    DevicePlugins() = delete;
};

}  // namespace engine
