/*
 * Keeps one mutex-guarded record of the device, which the setters write and the Java method bodies
 * read when they are called. A setting changed after registration therefore shows in the next
 * query, with no need to register again. RegisterStandIns clears the record and then registers
 * four classes, each with a single static method built by OneMethod.
 */
#include "engine/sdk/device_plugins.h"

#include <mutex>
#include <set>

#include "engine/sdk/android_bridge.h"

namespace engine {
namespace {

struct DeviceState {
    std::string locale = "en-US";
    int versionCode = 1;
    int restarts = 0;
    std::set<std::string, std::less<>> installed;
};

std::mutex mutex;
DeviceState state;  // guarded by mutex

JavaStandIn OneMethod(std::string name, std::vector<JavaType> parameters, JavaType result,
                      JavaStandIn::StaticBody body) {
    JavaStandIn plugin;
    plugin.StaticMethod(std::move(name), std::move(parameters), result, std::move(body));
    return plugin;
}

}  // namespace

// The text is stored as given; its form is not checked.
void DevicePlugins::SetLocale(std::string locale) {
    std::lock_guard lock(mutex);
    state.locale = std::move(locale);
}

void DevicePlugins::SetVersionCode(int versionCode) {
    std::lock_guard lock(mutex);
    state.versionCode = versionCode;
}

void DevicePlugins::SetAppInstalled(std::string packageId, bool isInstalled) {
    std::lock_guard lock(mutex);
    if (isInstalled) {
        state.installed.insert(std::move(packageId));
    } else {
        // Erasing a package that was never added does nothing, and inserting one twice keeps a
        // single entry, so repeating a call changes nothing.
        state.installed.erase(packageId);
    }
}

int DevicePlugins::RestartCount() {
    std::lock_guard lock(mutex);
    return state.restarts;
}

void DevicePlugins::RegisterStandIns() {
    {
        // The lock covers the reset only and is released before the Register calls, so the bridge
        // is not entered from here with this mutex held.
        std::lock_guard lock(mutex);
        state = {};
    }
    using T = JavaType;
    AndroidBridge::Register(std::string(kLocaleClass),
                            OneMethod("getCurrentLocaleString", {}, T::String, [](JavaArgs) -> JavaValue {
                                std::lock_guard lock(mutex);
                                // The string is copied into the result before the lock is
                                // released, so a SetLocale on another thread cannot change it
                                // halfway.
                                return state.locale;
                            }));
    AndroidBridge::Register(std::string(kVersionCodeClass),
                            OneMethod("getVersionCode", {}, T::Int, [](JavaArgs) -> JavaValue {
                                std::lock_guard lock(mutex);
                                return state.versionCode;
                            }));
    AndroidBridge::Register(std::string(kRestartClass),
                            OneMethod("restartApp", {}, T::Void, [](JavaArgs) -> JavaValue {
                                std::lock_guard lock(mutex);
                                ++state.restarts;
                                return {};
                            }));
    AndroidBridge::Register(
        std::string(kInstalledAppClass),
        OneMethod("isAppInstalled", {T::String}, T::Boolean, [](JavaArgs arguments) -> JavaValue {
            std::lock_guard lock(mutex);
            // Takes argument 0 as a string without a check of its own, relying on the one String
            // parameter declared above. A package never set as installed gives false.
            return state.installed.contains(std::get<std::string>(arguments[0]));
        }));
}

}  // namespace engine
