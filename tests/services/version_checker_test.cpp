/*
 * Checks how the app's version code is read through the Android bridge: the plugin class is looked
 * up once, while the code itself is asked for again at each call. The bridge records its calls,
 * and the fixture counts those aimed at the plugin class. The lookup and the warning state are
 * static, so the fixture resets the game, SDK and application statics before and after each test.
 */
#include "game/services/version_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/device_plugins.h"
#include "engine/sdk/sdk.h"
#include "game/core/static_reset.h"

namespace {

class VersionCheckerTest : public ::testing::Test {
protected:
    VersionCheckerTest() { Reset(); }
    ~VersionCheckerTest() override { Reset(); }
    static void Reset() {
        ResetGameStatics();
        engine::Sdk::ResetForTesting();
        engine::Application::ResetForTesting();
    }
    [[nodiscard]] static int Calls(engine::JavaCallKind kind) {
        int n = 0;
        for (const engine::JavaCall& call : engine::AndroidBridge::Calls()) {
            n += call.kind == kind && call.className == VersionChecker::kPluginClass ? 1 : 0;
        }
        return n;
    }
};

// The code changes from 1 to 217 between the two reads, so a cached value would fail the second
// check; one FindClass beside two CallStatic shows that just the class lookup is kept.
TEST_F(VersionCheckerTest, BindsOnceAndAsksAtEveryCall) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(VersionChecker::GetBundleVersionCode(), 1);
    engine::DevicePlugins::SetVersionCode(217);
    EXPECT_EQ(VersionChecker::GetBundleVersionCode(), 217);
    EXPECT_EQ(Calls(engine::JavaCallKind::FindClass), 1);
    EXPECT_EQ(Calls(engine::JavaCallKind::CallStatic), 2);
}

TEST_F(VersionCheckerTest, AnUnreadableCodeIsUnknownAndLoggedOnce) {
    struct Case {
        const char* name;
        bool onAndroid;
        bool hasPlugin;
        int warnings;
    };
    const Case cases[] = {
        {"off the phone the bridge answers 0", false, true, 0},
        {"a missing plugin class", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The warning is given once per process state, so without this reset one case could use up
        // the warning the next one counts.
        Reset();
        engine::Application::SetPlatform(c.onAndroid ? engine::RuntimePlatform::Android
                                                     : engine::RuntimePlatform::LinuxPlayer);
        if (!c.hasPlugin) engine::AndroidBridge::Unregister(VersionChecker::kPluginClass);
        engine::LogCapture log;
        EXPECT_EQ(VersionChecker::GetBundleVersionCode(), std::nullopt);
        EXPECT_EQ(VersionChecker::GetBundleVersionCode(), std::nullopt);
        int warnings = 0;
        for (const engine::LogEntry& entry : log.Entries())
            warnings += entry.text.find("[VersionChecker] ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.warnings);
    }
}

}  // namespace
