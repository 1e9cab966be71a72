// The notifications module against the plugin stand-in: the plugin calls and
// the fields of its two data objects as the bridge recorded them, the sound
// rule, cancelling, channel lookup, the start id per back end and the fire
// time in milliseconds since 1970 UTC.

#include "game/services/notifications_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/wall_clock.h"
#include "engine/core/game_object.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/services/notifications_android.h"
#include "tests/services/services_test_support.h"

namespace {

using engine::AndroidBridge;
using engine::DateTime;
using engine::NotificationPlugin;
using engine::RuntimePlatform;
using engine::WallClock;
using Vexmo::Notifications::Notification;
using Vexmo::Notifications::Internal::NotificationChannel;
using Vexmo::Notifications::Internal::NotificationsAndroid;
using Vexmo::Notifications::Internal::NotificationsBase;
using Importance = NotificationChannel::ChannelImportance;

// A minimal concrete notifications class whose channels the test chooses. The base asks for the
// channels while it initialises, so declared has to be filled before InitInternal; a later change
// has no effect on that run.
class SampleNotifications final : public NotificationsBase<SampleNotifications> {
public:
    std::vector<NotificationChannel> declared;
    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return channels; }

protected:
    void InitChannels() override { channels = declared; }
};

// Fixture for the module below the game's own rules. A test makes a SampleNotifications with its
// channels, calls InitInternal, and then looks at the same action from two sides: the raw calls
// and field writes on the bridge, and the schedule and channels the plugin made of them. Platform,
// bridge and clock are shared by the whole process, so the constructor sets them and the
// destructor hands the clock back to the system.
class NotificationsBaseTest : public services_testing::ServicesTest {
protected:
    NotificationsBaseTest() {
        engine::Application::SetPlatform(RuntimePlatform::Android);
        AndroidBridge::ResetForTesting();
        // With no offset, local time and UTC agree, so a test that does not set an offset can
        // compare fire times directly.
        WallClock::SetLocalOffsetMinutes(0);
    }
    ~NotificationsBaseTest() override {
        WallClock::UseSystem();
        WallClock::UseSystemLocalOffset();
    }

    static NotificationChannel Channel(std::string id, Importance importance, bool sound) {
        NotificationChannel channel(std::move(id));
        channel.displayName = "Name";
        channel.description = "About";
        channel.importance = importance;
        channel.soundEnabled = sound;
        // Set even where sound is off, so the tests can see that the name is passed on regardless
        // of the sound flag.
        channel.customSoundName = "chime";
        channel.vibrationEnabled = true;
        return channel;
    }

    SampleNotifications& Make(std::vector<NotificationChannel> declared) {
        auto& sample = engine::GameObject::Create("Sample").AddComponent<SampleNotifications>();
        // AddComponent offers no way to pass the channels in, so they are stored afterwards.
        // InitInternal is left to the test, which chooses its logging flag.
        sample.declared = std::move(declared);
        return sample;
    }

    // The plugin's static calls, without their data-object arguments' contents.
    static std::vector<std::string> PluginCalls() {
        std::vector<std::string> calls;
        for (const engine::JavaCall& call : AndroidBridge::Calls()) {
            // Object constructions and field writes are recorded in the same list; they are
            // skipped here and read through FieldsSetOn.
            if (call.kind != engine::JavaCallKind::CallStatic) continue;
            if (call.className != NotificationsAndroid::kPluginClass) continue;
            std::string text = call.member + "(";
            for (size_t i = 0; i < call.arguments.size(); ++i) {
                const engine::JavaValue& value = call.arguments[i];
                if (i > 0) text += ", ";
                // Flags and ints are written out, and any other kind of value becomes "data". A
                // static call with a text argument would therefore read the same as one with a
                // data object.
                if (const bool* flag = std::get_if<bool>(&value)) {
                    text += *flag ? "true" : "false";
                } else if (const int* number = std::get_if<int>(&value)) {
                    text += std::to_string(*number);
                } else {
                    text += "data";
                }
            }
            calls.push_back(text + ")");
        }
        return calls;
    }

    // The fields set on objects of the class, in order, "field = value".
    static std::vector<std::string> FieldsSetOn(std::string_view className) {
        std::vector<std::string> fields;
        for (const engine::JavaCall& call : AndroidBridge::Calls()) {
            if (call.kind == engine::JavaCallKind::Set && call.className == className)
                fields.push_back(call.Text().substr(call.Text().find(call.member)));
        }
        return fields;
    }
};

TEST_F(NotificationsBaseTest, InitCreatesEachChannelWithItsFieldsInTheirOrder) {
    SampleNotifications& sample =
        Make({Channel("quiet", Importance::Low, true), Channel("loud", Importance::High, false)});
    sample.InitInternal(true);

    EXPECT_EQ(PluginCalls(),
              (std::vector<std::string>{"_init(true)", "_createChannel(data)", "_createChannel(data)"}));
    EXPECT_TRUE(NotificationPlugin::LogsEnabled());
    const std::vector<std::string> fields = FieldsSetOn(NotificationsAndroid::kChannelDataClass);
    // Two channels with seven fields each. The first seven belong to "quiet", as channels are
    // created in the order they were declared.
    ASSERT_EQ(fields.size(), 14u);
    const std::vector<std::string> first(fields.begin(), fields.begin() + 7);
    EXPECT_EQ(first,
              (std::vector<std::string>{"id = \"quiet\"", "displayName = \"Name\"", "description = \"About\"",
                                        "importance = 2", "soundEnabled = true", "customSound = \"chime\"",
                                        "vibrating = true"}));
    const std::vector<engine::NotificationChannelRecord> created = NotificationPlugin::Channels();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].id, "quiet");
    // A Low channel is created with its sound flag still true; the rule that silences low
    // importance is applied to the notification, not to the channel.
    EXPECT_TRUE(created[0].soundEnabled) << "the channel keeps its sound flag as set";
    EXPECT_EQ(created[1].id, "loud");
    EXPECT_EQ(created[1].importance, 4);
}

TEST_F(NotificationsBaseTest, ANotificationSoundsOnlyOnASoundChannelOfDefaultImportanceOrMore) {
    struct Case {
        const char* name;
        Importance importance;
        bool channelSound;
        bool notificationSound;
    };
    // Sound needs both conditions: the channel's own flag and an importance of at least Default.
    // The last row fails on the flag alone, the first two on the importance alone.
    const Case cases[] = {
        {"low importance silences a sound channel", Importance::Low, true, false},
        {"min importance", Importance::Min, true, false},
        {"default importance sounds", Importance::Default, true, true},
        {"high importance sounds", Importance::High, true, true},
        {"a channel without sound", Importance::High, false, false},
    };
    // No channels are declared. The notification carries its own channel object, and the sound
    // rule is worked out from that one.
    SampleNotifications& sample = Make({});
    sample.InitInternal(false);
    WallClock::SetVirtual(DateTime(2026, 3, 1, 9, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the field list below would also hold the writes of the earlier rows.
        AndroidBridge::ClearCalls();
        Notification notification(7, Channel("c", c.importance, c.channelSound));
        notification.timeToFire = DateTime(2026, 3, 1, 10, 0, 0);
        notification.status = "S";
        notification.title = "T";
        notification.content = "C";
        sample.SetNotification(notification);
        const std::vector<engine::ScheduledNotification> scheduled = NotificationPlugin::Scheduled();
        // Nothing is cancelled between rows; the same id 7 replaces the previous reminder, so one
        // is left.
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].soundEnabled, c.notificationSound);
        // The order of the fields is part of the check. 1772359200000 is 10:00 UTC on 1 March 2026
        // in milliseconds since 1970, and the final L marks a 64-bit value.
        EXPECT_EQ(FieldsSetOn(NotificationsAndroid::kNotificationDataClass),
                  (std::vector<std::string>{
                      "id = 7", "millisToFire = 1772359200000L", "millisToRepeat = 0L", "status = \"S\"",
                      "title = \"T\"", "content = \"C\"", "iconName = \"\"", "channelId = \"c\"",
                      "clearPreviousNotifications = true", "vibration = true",
                      std::string("soundEnabled = ") + (c.notificationSound ? "true" : "false"),
                      "customSoundName = \"chime\""}));
    }
}

TEST_F(NotificationsBaseTest, CancellingClearsEachIdInOrderOrEverything) {
    SampleNotifications& sample = Make({});
    sample.InitInternal(false);
    AndroidBridge::ClearCalls();
    const int ids[] = {1, 2};
    // Each id becomes a plugin call of its own with true as second argument, while RemoveAll hands
    // its own flag through unchanged.
    sample.Remove(ids);
    sample.RemoveAll(false);
    sample.RemoveAll(true);
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"_clear(1, true)", "_clear(2, true)",
                                                       "_clearAll(false)", "_clearAll(true)"}));
}

TEST_F(NotificationsBaseTest, GetChannelMatchesTheIdExactly) {
    SampleNotifications& sample =
        Make({Channel("alerts", Importance::Default, true), Channel("news", Importance::Low, false),
              Channel("news", Importance::High, false)});
    sample.InitInternal(false);
    // Another case, a prefix and an empty id all find nothing; the lookup then gives an empty
    // result that must be tested before use.
    EXPECT_FALSE(sample.GetChannel("Alerts"));
    EXPECT_FALSE(sample.GetChannel("alert"));
    EXPECT_FALSE(sample.GetChannel(""));
    ASSERT_TRUE(sample.GetChannel("alerts"));
    ASSERT_TRUE(sample.GetChannel("news"));
    // Two channels share the id "news". The lookup stops at the first one declared, which is the
    // Low one.
    EXPECT_EQ(sample.GetChannel("news")->importance, Importance::Low) << "the first of that id";
    EXPECT_EQ(sample.GetTag(), "[Sample] ");
}

TEST_F(NotificationsBaseTest, TheStartIdComesFromTheBackEndOfThePlatform) {
    struct Case {
        RuntimePlatform platform;
        int pluginNumber;
        int id;
        const char* text;
        const char* backEndText;
    };
    // On iPhone the back end answers with an empty text, which the base reports as -1 and "-1".
    // Linux gives 0 although the plugin holds 41, so the plugin's number counts on Android alone.
    const Case cases[] = {
        {RuntimePlatform::Android, 41, 41, "41", "41"},
        {RuntimePlatform::IPhonePlayer, 41, -1, "-1", ""},
        {RuntimePlatform::LinuxPlayer, 41, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The platform must be set before InitInternal, since it decides which back end is used.
        engine::Application::SetPlatform(c.platform);
        AndroidBridge::ResetForTesting();
        // Set after the bridge's reset, so that the number is in place when the start id is asked
        // for.
        NotificationPlugin::SetCurrentNumber(c.pluginNumber);
        SampleNotifications& sample = Make({});
        sample.InitInternal(false);
        EXPECT_EQ(sample.GetCurrentStartNotifId(), c.id);
        EXPECT_EQ(sample.GetCurrentStartNotifIdString(), c.text);
        const auto setter = Vexmo::Notifications::Internal::MakeNotificationSetter();
        EXPECT_EQ(setter->GetCurrentStartNotifIdString(), c.backEndText);
        // On the other platforms the plugin must not even be initialised.
        EXPECT_EQ(NotificationPlugin::IsInitialised(), c.platform == RuntimePlatform::Android);
    }
}

TEST_F(NotificationsBaseTest, ALocalFireTimeIsSentAsTheUtcMomentWithTheOffsetOfTheMomentOfScheduling) {
    struct Case {
        int offsetMinutes;
        DateTime local;
        DateTime utc;
    };
    // UTC is local time minus the offset: 03:00 at +330 minutes is 21:30 the day before. The last
    // row falls before 1970 and gives a negative time, -1,800,000 ms.
    const Case cases[] = {
        {120, DateTime(2026, 6, 10, 18, 0, 0), DateTime(2026, 6, 10, 16, 0, 0)},
        {0, DateTime(2026, 6, 10, 18, 0, 0), DateTime(2026, 6, 10, 18, 0, 0)},
        {-300, DateTime(2026, 6, 10, 18, 0, 0), DateTime(2026, 6, 10, 23, 0, 0)},
        {330, DateTime(2026, 6, 10, 3, 0, 0), DateTime(2026, 6, 9, 21, 30, 0)},
        {60, DateTime(1970, 1, 1, 0, 30, 0), DateTime(1969, 12, 31, 23, 30, 0)},
    };
    SampleNotifications& sample = Make({Channel("c", Importance::Default, true)});
    sample.InitInternal(false);
    // Some rows lie before this moment and are still scheduled. This layer passes on any fire
    // time; the quiet hours and the minimum lead belong to NotificationMain.
    WallClock::SetVirtual(DateTime(2026, 6, 10, 8, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetMinutes);
        // The offset changes between schedules, as after a time-zone change.
        WallClock::SetLocalOffsetMinutes(c.offsetMinutes);
        Notification notification(3, *sample.GetChannel("c"));
        notification.timeToFire = c.local;
        sample.SetNotification(notification);
        // Ticks are 100 ns, so dividing by 10,000 gives milliseconds. The expected value comes
        // from the row's UTC time and does not use the offset code under test.
        const std::int64_t expected = (c.utc - DateTime(engine::kUnixEpochTicks)).Ticks() / 10'000;
        // Every row uses id 3, so each one replaces the last and the first entry is the current
        // row's.
        ASSERT_EQ(NotificationPlugin::Scheduled().size(), 1u);
        EXPECT_EQ(NotificationPlugin::Scheduled()[0].millisToFire, expected);
    }
    // The offset is still the 60 minutes of the last row. 12,345 ticks are 1.2345 ms, and
    // -3,600,000 + 1.2345 is -3,599,998.7655; rounding down would give -3,599,999 instead.
    EXPECT_EQ(NotificationsAndroid::GetMillisFromDate(DateTime(engine::kUnixEpochTicks + 12'345)), -3'599'998)
        << "an hour ahead of UTC, 1.2345 ms past local midnight is truncated toward zero";
}

TEST_F(NotificationsBaseTest, NothingReachesThePluginBeforeInit) {
    // No component is made and InitInternal is not called, so the static back end is used directly
    // in its uninitialised state.
    Notification notification(1, Channel("c", Importance::Default, true));
    NotificationsAndroid::SetNotification(notification);
    NotificationsAndroid::RemoveAll(true);
    // Without the plugin the number falls back to 0 instead of asking for it.
    EXPECT_EQ(NotificationsAndroid::GetCurrNum(), 0);
    EXPECT_TRUE(PluginCalls().empty());
}

}  // namespace
