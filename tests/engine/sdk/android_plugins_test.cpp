/*
 * Calls the simulated Android plugins the way game code does, by class name and method name
 * through the Java bridge, and checks the results both through the bridge and through the plugins'
 * C++ classes. The C++ side scripts what a plugin will answer or reads back what it was told, so
 * each test mixes the two routes to the same state. That state is static and not owned by the
 * bridge objects, so tests depend on starting from the defaults. Changes of network are the one
 * thing pushed back to the game, and they arrive only when a frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/connectivity_plugin.h"
#include "engine/sdk/device_plugins.h"
#include "engine/sdk/notification_plugin.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;
using engine::ConnectivityPlugin;
using engine::NetworkReachability;

class AndroidPluginsTest : public SdkTest {};

TEST_F(AndroidPluginsTest, ConnectivityAnswersFollowTheApplicationsReachability) {
    struct Case {
        const char* name;
        NetworkReachability reachability;
        bool isFastLink;
        bool connected, wifi, mobile, fast;
    };
    // The link-speed flag counts only while there is a connection: the offline row sets it to true
    // and still expects isConnectedFast to be false. The last two rows differ in that flag alone,
    // so only the fast answer may change between them.
    const Case cases[] = {
        {"offline", NetworkReachability::NotReachable, true, false, false, false, false},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork, true, true, false, true, true},
        {"local network", NetworkReachability::ReachableViaLocalAreaNetwork, true, true, true, false, true},
        {"slow local network", NetworkReachability::ReachableViaLocalAreaNetwork, false, true, true, false,
         false},
    };
    const AndroidJavaClass plugin{std::string(ConnectivityPlugin::kClassName)};
    // The count is static, so expecting exactly 1 needs it to be zero when the test begins.
    plugin.CallStatic("init", true);
    EXPECT_EQ(ConnectivityPlugin::InitCount(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop changes reachability and speed without another init, so the plugin has to look
        // at the current values on each query and must not keep what it saw when it was
        // initialised.
        engine::Application::SetInternetReachability(c.reachability);
        ConnectivityPlugin::SetFast(c.isFastLink);
        EXPECT_EQ(plugin.CallStatic<bool>("isConnected"), c.connected);
        EXPECT_EQ(plugin.CallStatic<bool>("isConnectedWifi"), c.wifi);
        EXPECT_EQ(plugin.CallStatic<bool>("isConnectedMobile"), c.mobile);
        EXPECT_EQ(plugin.CallStatic<bool>("isConnectedFast"), c.fast);
    }
}

TEST_F(AndroidPluginsTest, NetworkChangesReachTheReceiverWhileRegistered) {
    // The test never hands this object to the plugin. The name it is created with is all that ties
    // the two together here, so keep the name when changing the test.
    auto& receiver = engine::GameObject::Create("NetworkStateReceiver").AddComponent<Listener>();
    const AndroidJavaClass plugin{std::string(ConnectivityPlugin::kClassName)};
    plugin.CallStatic("init", true);

    ConnectivityPlugin::ChangeNetwork(
        NetworkReachability::ReachableViaCarrierDataNetwork);  // not registered yet
    plugin.CallStatic("register");
    // This first change after registering is made between frames, so the message waits for the
    // Input step of frame 1. The local network is reported as 1 and no network, further down, as
    // 0.
    ConnectivityPlugin::ChangeNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.RunFrame();
    ConnectivityPlugin::ChangeNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);  // no change
    ConnectivityPlugin::ChangeNetwork(NetworkReachability::NotReachable);
    engine.RunFrame();
    // Deregistering stops only the messages. The change that follows adds nothing to the journal,
    // yet the application's reachability still moves to the carrier network, as the last check
    // shows.
    plugin.CallStatic("deregister");
    ConnectivityPlugin::ChangeNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
    engine.RunFrame();

    // Five changes leave two entries: the first came before registering, the third repeated the
    // current state and the fifth came after deregistering.
    EXPECT_EQ(receiver.journal, (std::vector<std::string>{"NetworkStateChange(1) @ frame 1 Input",
                                                          "NetworkStateChange(0) @ frame 2 Input"}));
    EXPECT_EQ(engine::Application::internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(AndroidPluginsTest, NotificationsAreKeptAsTheGameBuiltThem) {
    using engine::NotificationPlugin;
    const AndroidJavaClass plugin{std::string(NotificationPlugin::kClassName)};
    // The false passed here is what LogsEnabled() gives back below, while IsInitialised() turns
    // true whichever way logging is set.
    plugin.CallStatic("_init", false);
    // A channel goes over as a Java object filled field by field, so the field names are part of
    // the contract with the plugin. A misspelt one would not be caught by the C++ compiler.
    const AndroidJavaObject channel{std::string(NotificationPlugin::kChannelDataClass)};
    channel.Set("id", "main");
    channel.Set("importance", 2);
    channel.Set("soundEnabled", true);
    plugin.CallStatic("_createChannel", channel);

    auto schedule = [&](int id, std::int64_t millis, const char* title) {
        // Each notification gets its own data object, so filling in a later one cannot disturb the
        // fields of one already handed over.
        const AndroidJavaObject data{std::string(NotificationPlugin::kNotificationDataClass)};
        data.Set("id", id);
        data.Set("millisToFire", millis);
        data.Set("title", title);
        data.Set("channelId", "main");
        plugin.CallStatic("_scheduleNotification", data);
    };
    schedule(4, 1000, "energy");
    schedule(7, 2000, "daily");
    schedule(10, 3000, "hunt");
    schedule(4, 5000, "energy again");  // the same id replaces
    plugin.CallStatic("_clear", 7, true);

    EXPECT_TRUE(NotificationPlugin::IsInitialised());
    EXPECT_FALSE(NotificationPlugin::LogsEnabled());
    ASSERT_EQ(NotificationPlugin::Channels().size(), 1u);
    EXPECT_EQ(NotificationPlugin::Channels()[0].importance, 2);
    EXPECT_TRUE(NotificationPlugin::Channels()[0].soundEnabled);
    // Flattens each notification to "id title millis channel" so that one comparison covers both
    // content and order. Of the four schedules, the second with id 4 takes the place of the first
    // and id 7 is cleared, which leaves 10 and 4. The new 4 comes after 10, an order that fits
    // both the order of scheduling and the firing times, 3000 before 5000.
    std::vector<std::string> scheduled;
    for (const auto& n : NotificationPlugin::Scheduled()) {
        scheduled.push_back(std::to_string(n.id) + " " + n.title + " " + std::to_string(n.millisToFire) +
                            " " + n.channelId);
    }
    EXPECT_EQ(scheduled, (std::vector<std::string>{"10 hunt 3000 main", "4 energy again 5000 main"}));

    NotificationPlugin::SetCurrentNumber(12);
    EXPECT_EQ(plugin.CallStatic<int>("_getCurrNum"), 12);
    plugin.CallStatic("_clearAll", true);
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty());
}

TEST_F(AndroidPluginsTest, DevicePluginsAnswerTheirSettings) {
    using engine::DevicePlugins;
    const AndroidJavaClass locale{std::string(DevicePlugins::kLocaleClass)};
    const AndroidJavaClass version{std::string(DevicePlugins::kVersionCodeClass)};
    const AndroidJavaClass installed{std::string(DevicePlugins::kInstalledAppClass)};
    const AndroidJavaClass restart{std::string(DevicePlugins::kRestartClass)};

    // These are the defaults and must be read before the setters below change them.
    EXPECT_EQ(locale.CallStatic<std::string>("getCurrentLocaleString"), "en-US");
    EXPECT_EQ(version.CallStatic<int>("getVersionCode"), 1);
    EXPECT_FALSE(installed.CallStatic<bool>("isAppInstalled", "com.vendor.pivot"));

    DevicePlugins::SetLocale("de-AT");
    DevicePlugins::SetVersionCode(217);
    DevicePlugins::SetAppInstalled("com.vendor.pivot", true);
    // Restarting is only counted. The process carries on, which lets the test go on to check
    // RestartCount().
    restart.CallStatic("restartApp");
    EXPECT_EQ(locale.CallStatic<std::string>("getCurrentLocaleString"), "de-AT");
    EXPECT_EQ(version.CallStatic<int>("getVersionCode"), 217);
    EXPECT_TRUE(installed.CallStatic<bool>("isAppInstalled", "com.vendor.pivot"));
    // Installed state is kept per package name, so marking one package leaves another reported as
    // absent.
    EXPECT_FALSE(installed.CallStatic<bool>("isAppInstalled", "com.vendor.other"));
    EXPECT_EQ(DevicePlugins::RestartCount(), 1);

    // The bridge objects were made before this reset and are used again after it. They hold no
    // answers of their own, so they now report the defaults.
    engine::Sdk::ResetForTesting();
    EXPECT_EQ(locale.CallStatic<std::string>("getCurrentLocaleString"), "en-US");
    EXPECT_FALSE(installed.CallStatic<bool>("isAppInstalled", "com.vendor.pivot"));
    EXPECT_EQ(DevicePlugins::RestartCount(), 0);
}

}  // namespace
}  // namespace enginetest
