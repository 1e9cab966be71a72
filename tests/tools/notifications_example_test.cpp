// The notifications sample against the plugin stand-in: its five channels,
// what each grid button schedules or clears, and the next-weekday rule.

#include "game/tools/notifications_example.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/core/static_reset.h"

namespace {

using engine::DateTime;
using engine::NotificationPlugin;
using engine::ScheduledNotification;
using engine::WallClock;
using Vexmo::Notifications::NotificationsExample;

// Runs the sample against a plugin that records what it is given, with the clock under the test's
// control. The fixture selects Android, fixes the virtual time at a Wednesday noon with no local
// offset, and installs the immediate GUI. A test calls Started() first, which creates the sample
// and runs the frame that registers its channels and draws its buttons. Press() then clicks by
// label, and the outcome is read from the plugin's list of scheduled notifications.
class NotificationsExampleTest : public ::testing::Test {
protected:
    NotificationsExampleTest() {
        ResetGameStatics();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::AndroidBridge::ResetForTesting();
        // With no offset, local time and UTC agree, so fire times can be compared directly with
        // the dates written in the tests.
        WallClock::SetLocalOffsetMinutes(0);
        WallClock::SetVirtual(kWednesdayNoon);
        engine::Screen::SetResolution(1920, 1080);
        engine::ImmediateGui::EnsureInstalled();
    }
    ~NotificationsExampleTest() override {
        engine::Application::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
        // The clock and its offset are global, so both go back to the system's values for the
        // tests that follow.
        WallClock::UseSystem();
        WallClock::UseSystemLocalOffset();
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    NotificationsExample& Started() {
        auto& sample =
            engine::GameObject::Create("NotificationsExample").AddComponent<NotificationsExample>();
        engine.RunFrame();
        return sample;
    }
    // The label must match in full, line breaks included. One frame is enough for the sample to
    // take the click and schedule.
    void Press(const std::string& label) {
        engine::ImmediateGuiTester::ClickButton(label);
        engine.RunFrame();
    }
    static DateTime FireTimeOf(const ScheduledNotification& n) {
        // A tick is 100 ns, so a millisecond is 10,000 ticks; 1,000 ms after the epoch adds
        // 10,000,000 ticks, one second.
        return DateTime(engine::kUnixEpochTicks + n.millisToFire * 10'000);
    }
    static const ScheduledNotification* Find(int id) {
        // Static so that the returned pointer outlives the call. The next Find replaces the
        // contents, so finish with one result before asking for another.
        static std::vector<ScheduledNotification> scheduled;
        scheduled = NotificationPlugin::Scheduled();
        for (const ScheduledNotification& n : scheduled)
            if (n.id == id) return &n;
        return nullptr;
    }

    static inline const DateTime kWednesdayNoon{2026, 5, 13, 12, 0, 0};
    engine::Engine engine;
};

TEST_F(NotificationsExampleTest, TheFiveChannelsReachThePlugin) {
    (void)Started();
    EXPECT_TRUE(NotificationPlugin::IsInitialised());
    EXPECT_TRUE(NotificationPlugin::LogsEnabled());
    const std::vector<engine::NotificationChannelRecord> channels = NotificationPlugin::Channels();
    // Rows stand in the order in which the plugin lists the channels. Two of them share importance
    // 2, so the id and not the importance tells channels apart.
    struct Row {
        const char* id;
        int importance;
        bool vibrating;
        bool sound;
        const char* customSound;
    };
    const Row rows[] = {{"high_importance", 4, true, true, "custom_sound"},
                        {"basic", 3, true, false, ""},
                        {"low_importance", 2, false, false, ""},
                        {"s_low_importance", 2, false, false, ""},
                        {"none_importance", 0, false, false, ""}};
    // Stops the test on a mismatch, as the loop would otherwise index past the end of rows.
    ASSERT_EQ(channels.size(), std::size(rows));
    for (size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(channels[i].id, rows[i].id);
        EXPECT_EQ(channels[i].importance, rows[i].importance);
        EXPECT_EQ(channels[i].vibrating, rows[i].vibrating);
        EXPECT_EQ(channels[i].soundEnabled, rows[i].sound);
        EXPECT_EQ(channels[i].customSound, rows[i].customSound);
    }
}

TEST_F(NotificationsExampleTest, EachButtonSchedulesItsNotification) {
    struct Case {
        const char* label;
        int id;
        const char* channel;
        // 60,000 is one minute between repeats, and 0 means that it fires once.
        std::int64_t repeatMillis;
        const char* title;
    };
    const Case cases[] = {
        {"Set repeat\nnotif", 2, "basic", 60'000, "example_title"},
        {"Set normal\nnotif", 3, "basic", 0, "example_title"},
        {"Set high\n(urgent)\n notif", 2, "high_importance", 0, "example_titleurgent"},
        {"Set normal\n(high)\n notif", 3, "basic", 0, "example_titlehigh"},
        {"Set low\n(medium)\n notif", 1, "low_importance", 0, "example_titlemedium"},
        {"Set min\n(low)\n notif", 4, "s_low_importance", 0, "example_titlelow"},
        {"Set none\n(off)\n notif", 4, "none_importance", 0, "example_titleoff"},
    };
    NotificationsExample& sample = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Several buttons share an id, such as 2 for both repeat and urgent, so the list is
        // emptied to leave just the one under test.
        sample.RemoveAll(true);
        // Taken before the press. The sample reads the clock somewhere inside the frame, so the
        // fire time is held between this moment and the time after the frame, each plus 2 s.
        const DateTime before = DateTime::Now();
        Press(c.label);
        const std::vector<ScheduledNotification> scheduled = NotificationPlugin::Scheduled();
        ASSERT_EQ(scheduled.size(), 1U);
        // Refers into the local copy of the list, which lives until the end of this pass of the
        // loop.
        const ScheduledNotification& n = scheduled.front();
        EXPECT_EQ(n.id, c.id);
        EXPECT_EQ(n.channelId, c.channel);
        EXPECT_EQ(n.millisToRepeat, c.repeatMillis);
        EXPECT_EQ(n.title, c.title);
        EXPECT_FALSE(n.clearPreviousNotifications);
        // The virtual clock moves with the frames: 2 s after the pass that took the press.
        EXPECT_GE(FireTimeOf(n), before.AddSeconds(2));
        EXPECT_LE(FireTimeOf(n), DateTime::Now().AddSeconds(2));
    }
    const ScheduledNotification* high = nullptr;
    sample.RemoveAll(true);
    // The urgent button is used because its channel is the only one of the five with a custom
    // sound.
    Press("Set high\n(urgent)\n notif");
    high = Find(2);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->customSoundName, "custom_sound") << "the channel's sound travels with it";
}

TEST_F(NotificationsExampleTest, TheRemoveButtonsClearWhatTheySay) {
    (void)Started();
    for (const char* label : {"Set low\n(medium)\n notif", "Set repeat\nnotif", "Set normal\nnotif"})
        Press(label);
    // The three buttons use ids 1, 2 and 3. Confirming all of them first shows that the next press
    // removes two and does not merely find them absent.
    ASSERT_EQ(NotificationPlugin::Scheduled().size(), 3U);
    Press("Remove \nnotifs\n1,2");
    const std::vector<ScheduledNotification> left = NotificationPlugin::Scheduled();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left.front().id, 3);
    Press("Remove \nall\nnotifs");
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty());
}

// The target is 17:00 and needs at least four hours' notice: noon plus four is 16:00, still in
// time, but 13:30 plus four is 17:30, so Wednesday moves on to the 20th. Friday and Sunday are far
// enough away to stay the same in both cases.
TEST_F(NotificationsExampleTest, TheNextWeekdayButtonKeepsFourHoursLead) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime wednesday;
    };
    const Case cases[] = {
        {"noon: today at 17:00", kWednesdayNoon, DateTime(2026, 5, 13, 17, 0, 0)},
        {"13:30: a week later", DateTime(2026, 5, 13, 13, 30, 0), DateTime(2026, 5, 20, 17, 0, 0)},
    };
    NotificationsExample& sample = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sample.RemoveAll(true);
        // Set after the sample has started and just before the press, as the button works from the
        // time at which it is pressed.
        WallClock::SetVirtual(c.now);
        Press("Set next\nday notif");
        const ScheduledNotification* wednesday = Find(10);
        ASSERT_NE(wednesday, nullptr);
        EXPECT_EQ(FireTimeOf(*wednesday), c.wednesday);
        EXPECT_EQ(wednesday->title, "example_title_Wednesday");
        EXPECT_EQ(wednesday->millisToRepeat, 0);
        // This call reuses Find's storage, so the checks on wednesday have to stand above it, and
        // those on friday above the search for Sunday.
        const ScheduledNotification* friday = Find(11);
        ASSERT_NE(friday, nullptr);
        EXPECT_EQ(FireTimeOf(*friday), DateTime(2026, 5, 15, 17, 0, 0));
        EXPECT_EQ(friday->content, "example_content_Friday");
        const ScheduledNotification* sunday = Find(13);
        ASSERT_NE(sunday, nullptr);
        EXPECT_EQ(FireTimeOf(*sunday), DateTime(2026, 5, 17, 17, 0, 0));
    }
}

TEST_F(NotificationsExampleTest, AnUnknownChannelSchedulesNothing) {
    NotificationsExample& sample = Started();
    // The channel is looked up by id, and an id without a match ends the call with nothing
    // scheduled and no exception.
    sample.SetExampleNotif(7, "missing", "", kWednesdayNoon, 0, "");
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty());
    // The same id and time with a known channel do go through, so the channel alone made the
    // difference. Even the one with importance 0 is accepted.
    sample.SetExampleNotif(7, "none_importance", "", kWednesdayNoon, 0, "icon");
    ASSERT_EQ(NotificationPlugin::Scheduled().size(), 1U);
    EXPECT_EQ(NotificationPlugin::Scheduled().front().iconName, "icon");
}

}  // namespace
