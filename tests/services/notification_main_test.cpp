// The game's notification schedule against the plugin stand-in: start-up
// clears everything on the one channel, the rules of one reminder (quiet
// hours, the 6-minute lead, the hour slots), the automatic-id and repeating
// forms, the extra-cash reminders on pause and quit, and a scripted trip to
// the background that schedules what the features ask and a return that
// clears it all.

#include "game/services/notification_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/loading/startup/startup_services.h"
#include "game/menus/mission_selection_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::AndroidBridge;
using engine::DateTime;
using engine::NotificationPlugin;
using engine::ScheduledNotification;
using engine::WallClock;

// Fixture for the reminder schedule on a virtual clock, with the Android bridge recording what
// reaches the plugin. A test may first replace tuning values, then starts the component, moves the
// clock and either creates reminders directly or sends the app to the background and back. Results
// are read as the plugin's schedule, turned back into local times. The taken hour slots are static
// and outlive a clearing of the schedule, so tests that reuse an hour must clear them.
class NotificationMainTest : public energy_testing::EnergyTest {
protected:
    NotificationMainTest() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        AndroidBridge::ResetForTesting();
        // A fixed Tuesday morning, outside the shipped quiet hours, from which the expected dates
        // in the tests are counted.
        SetClock(DateTime(2026, 5, 12, 10, 0, 0));
        StringManager::Init();
        // The tests compare titles and texts word for word, so the language is pinned to English.
        StringManager::SwitchTo("en");
    }
    ~NotificationMainTest() override {
        engine::Application::ResetForTesting();
        AndroidBridge::ResetForTesting();
    }

    static void SetClock(const DateTime& local) { WallClock::SetVirtual(local); }

    // The shipped tuning with the fixture's energy values and the given keys replaced.
    void UseNotificationTuning(const std::vector<std::pair<std::string, int>>& values) {
        std::string text = ShippedTuningText();
        ReplaceValue(text, "MaximumEnergy", std::to_string(kMaximum));
        ReplaceValue(text, "EnergyRefillTime", std::to_string(kRefillSeconds));
        // The caller's values are replaced last and so win over the fixture's. A test that passes
        // EnergyRefillTime 600 gets 600, not kRefillSeconds.
        for (const auto& [key, value] : values) ReplaceValue(text, key, std::to_string(value));
        // The temporary stream closes at the end of this statement, so the loader below reads a
        // complete file.
        std::ofstream(tuningPath, std::ios::binary) << text;
        Vexmo::ProjectModificators::ModificatorsManager::LoadLocalConfig(tuningPath);
    }

    NotificationMain& Started() {
        NotificationMain::Load();
        // Load alone does not start the component; it takes a frame before reminders can be
        // scheduled.
        engine.RunFrame();
        NotificationMain* main = NotificationMain::Instance.Get();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A null
        // Instance is reported here and then dereferenced.
        EXPECT_NE(main, nullptr);
        return *main;
    }

    // With the clock's offset at 0 the plugin's UTC milliseconds read as local time.
    static DateTime FireTimeOf(const ScheduledNotification& n) {
        // A tick is 100 ns, so one millisecond is 10,000 ticks.
        return DateTime(engine::kUnixEpochTicks + n.millisToFire * 10'000);
    }
    static std::map<int, DateTime> ScheduledTimes() {
        std::map<int, DateTime> times;
        // Keyed by id, so the order of scheduling is lost and a repeated id would show as one
        // entry. A test that cares about repeats has to look at the recorded calls.
        for (const ScheduledNotification& n : NotificationPlugin::Scheduled()) times[n.id] = FireTimeOf(n);
        return times;
    }
    static std::vector<std::string> CallTexts() {
        std::vector<std::string> calls;
        // Constructing the data objects and setting their fields is recorded too; the prefix keeps
        // just the static plugin calls.
        for (const std::string& text : AndroidBridge::CallTexts())
            if (text.starts_with("CallStatic")) calls.push_back(text);
        return calls;
    }
};

TEST_F(NotificationMainTest, StartingCreatesTheOneChannelAndClearsEveryReminder) {
    EXPECT_FALSE(NotificationMain::Instance);
    NotificationMain::Load();
    // Going to the background schedules the extra-cash reminders once the component runs. Between
    // Load and the first frame it must do nothing, as the plugin has no channel yet.
    engine.Pause(true);
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty()) << "nothing before the component started";
    engine.Pause(false);
    engine.RunFrame();

    NotificationMain* main = NotificationMain::Instance.Get();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), "Notification");
    EXPECT_TRUE(main->initialized);
    EXPECT_FALSE(NotificationPlugin::LogsEnabled());
    const std::string plugin = "CallStatic com.corvanta.notifications.NotificationKeltoPlugin.";
    const std::vector<std::string> calls = CallTexts();
    // Exactly three calls, so the pause and return before the start reached the plugin with none.
    // The order matters as well: init, then the channel, then the clearing.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], plugin + "_init(false)");
    EXPECT_TRUE(calls[1].starts_with(plugin + "_createChannel("));
    EXPECT_EQ(calls[2], plugin + "_clearAll(true)");

    const std::vector<engine::NotificationChannelRecord> channels = NotificationPlugin::Channels();
    ASSERT_EQ(channels.size(), 1u);
    const engine::NotificationChannelRecord& channel = channels[0];
    EXPECT_EQ(std::tie(channel.id, channel.displayName, channel.description, channel.customSound),
              std::make_tuple("defaultChannel", "Basic notifications", "All of the notifications", ""));
    EXPECT_EQ(channel.importance, 3);
    EXPECT_TRUE(channel.soundEnabled);
    EXPECT_TRUE(channel.vibrating);
}

TEST_F(NotificationMainTest, OneReminderIsDroppedInTheQuietHoursOrUnderSixMinutesAhead) {
    struct Case {
        const char* name;
        DateTime fireTime;
        bool scheduled;
    };
    NotificationMain& main = Started();
    // Taken after the start-up frame. No frame runs in the loop, so the clock stands still and the
    // row of exactly 6 minutes stays exact.
    const DateTime now = DateTime::Now();  // 10:00 and a frame
    // The quiet range starts with 22:00 itself and ends just before 08:00, and the lead of 6
    // minutes is inclusive.
    const Case cases[] = {
        {"21:59", DateTime(2026, 5, 12, 21, 59, 0), true},
        {"22:00", DateTime(2026, 5, 12, 22, 0, 0), false},
        {"07:59 tomorrow", DateTime(2026, 5, 13, 7, 59, 0), false},
        {"08:00 tomorrow", DateTime(2026, 5, 13, 8, 0, 0), true},
        {"5 minutes ahead", now.AddMinutes(5), false},
        {"exactly 6 minutes ahead", now.AddMinutes(6), true},
        {"7 minutes ahead", now.AddMinutes(7), true},
        {"in the past", now.AddHours(-1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.RemoveAll(true);
        // RemoveAll empties the plugin's schedule but not the slots. The rows 6 and 7 minutes
        // ahead both fall into slot 1210, so without this a row could find a slot taken by the one
        // before.
        NotificationMain::HoursNotif.clear();
        main.CreateNotification(c.fireTime, "Title", "Text", 11);
        const std::vector<ScheduledNotification> scheduled = NotificationPlugin::Scheduled();
        ASSERT_EQ(scheduled.size(), c.scheduled ? 1u : 0u);
        // A slot is day times 100 plus hour: 21:59 on the 12th is 1221.
        EXPECT_EQ(NotificationMain::HoursIsEmpty(c.fireTime.Day() * 100 + c.fireTime.Hour()), !c.scheduled)
            << "only a scheduled reminder takes its slot";
        if (!c.scheduled) continue;
        const ScheduledNotification& n = scheduled[0];
        EXPECT_EQ(n.id, 11);
        // The plugin gets whole milliseconds while the clock may carry a fraction after a frame,
        // hence the tolerance of 1.
        EXPECT_NEAR((c.fireTime - FireTimeOf(n)).TotalMilliseconds(), 0, 1) << "to the millisecond";
        EXPECT_EQ(n.status, "Title");
        EXPECT_EQ(n.title, "Title");
        EXPECT_EQ(n.content, "Text");
        EXPECT_EQ(n.channelId, "defaultChannel");
        EXPECT_EQ(n.millisToRepeat, 0);
        EXPECT_TRUE(n.clearPreviousNotifications);
        EXPECT_TRUE(n.soundEnabled);
        EXPECT_TRUE(n.vibration);
        EXPECT_EQ(n.iconName, "");
    }
}

TEST_F(NotificationMainTest, TheQuietHoursComeFromTheTuningAtStart) {
    // Must come before Started(), because the component copies these two values when it starts.
    UseNotificationTuning({{"NotifRestrictedHourMin", 10}, {"NotifRestrictedHourMax", 20}});
    NotificationMain& main = Started();
    EXPECT_EQ(NotificationMain::restrictedHourMin, 10);
    EXPECT_EQ(NotificationMain::restrictedHourMax, 20);
    // Hours from Min up to but not including Max are allowed. With 10 and 20, 20:00 and 09:59 are
    // dropped and 19:59 is kept.
    main.CreateNotification(DateTime(2026, 5, 12, 20, 0, 0), "T", "M", 5);
    main.CreateNotification(DateTime(2026, 5, 13, 9, 59, 0), "T", "M", 6);
    main.CreateNotification(DateTime(2026, 5, 12, 19, 59, 0), "T", "M", 7);
    EXPECT_EQ(ScheduledTimes(), (std::map<int, DateTime>{{7, DateTime(2026, 5, 12, 19, 59, 0)}}));
}

TEST_F(NotificationMainTest, ATakenSlotStaysTakenForTheRunWhateverTheMonth) {
    NotificationMain& main = Started();
    // The clock goes back to the 1st so that day 3, with its short slot number 319, lies ahead.
    SetClock(DateTime(2026, 5, 1, 10, 0, 0));
    EXPECT_TRUE(NotificationMain::HoursIsEmpty(319));
    main.CreateNotification(DateTime(2026, 5, 3, 19, 30, 0), "T", "M", 15);
    // The trip away and back empties the plugin's schedule; the slot has to outlive it.
    engine.Pause(true);
    engine.Pause(false);
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty()) << "the return cleared it";
    EXPECT_FALSE(NotificationMain::HoursIsEmpty(319)) << "day 3 at 19:00 of any month";
    // The neighbouring hour and the same hour of the next day stay free, so one reminder takes a
    // single slot.
    EXPECT_TRUE(NotificationMain::HoursIsEmpty(320));
    EXPECT_TRUE(NotificationMain::HoursIsEmpty(419));
}

TEST_F(NotificationMainTest, TheAutomaticIdIsTakenOnlyByAScheduledReminderAndTheRepeatingFormRepeatsWeekly) {
    NotificationMain& main = Started();
    main.CreateNotification(DateTime(2026, 5, 12, 12, 0, 0), "A", "a");
    // 23:00 is quiet, so this reminder is dropped and must not use up an id: A gets 0 and B gets
    // 1.
    main.CreateNotification(DateTime(2026, 5, 12, 23, 0, 0), "dropped", "d");
    main.CreateNotification(DateTime(2026, 5, 12, 13, 0, 0), "B", "b");
    main.CreateRepeatingNotification(DateTime(2026, 5, 12, 14, 0, 0), "R", "r", 30);
    // The counter stands at the next free id. The repeating reminder brought its own id, 30, and
    // leaves the counter alone.
    EXPECT_EQ(main.currentNotifId, 2);
    const std::vector<ScheduledNotification> scheduled = NotificationPlugin::Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(std::make_pair(scheduled[0].id, scheduled[0].title), std::make_pair(0, std::string("A")));
    EXPECT_EQ(std::make_pair(scheduled[1].id, scheduled[1].title), std::make_pair(1, std::string("B")));
    EXPECT_EQ(scheduled[0].millisToRepeat, 0);
    EXPECT_EQ(scheduled[2].id, 30);
    // One week in milliseconds: 7 × 24 × 3600 × 1000 = 604,800,000.
    EXPECT_EQ(scheduled[2].millisToRepeat, 604'800'000);
}

TEST_F(NotificationMainTest, TheExtraCashRemindersComeOnPauseAtTheirHourAndNeverInTheQuietHours) {
    struct Case {
        const char* name;
        int hour;
        bool scheduled;
    };
    const Case cases[] = {
        {"noon", 12, true},           {"08:00", 8, true}, {"21:00", 21, true}, {"22:00 is quiet", 22, false},
        {"07:00 is quiet", 7, false},
    };
    NotificationMain& main = Started();
    // Slots are not cleared between rows. The rows use different hours, so their slots do not
    // meet: noon takes 1912 and 2612, 08:00 takes 1908 and 2608.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.RemoveAll(true);
        // The component is already running, so this also shows that the extra-cash hour is read at
        // the pause and not kept from the start, unlike the quiet hours.
        UseNotificationTuning({{"ExtraCashNotifHour", c.hour}});
        // The pause itself happens at 23:30, inside the quiet hours. What counts is the hour at
        // which a reminder fires, not the hour at which it is made.
        SetClock(DateTime(2026, 5, 12, 23, 30, 0));
        engine.Pause(true);
        if (!c.scheduled) {
            EXPECT_TRUE(NotificationPlugin::Scheduled().empty());
        } else {
            // The days are counted from the date of the pause, 7 and 14 days on: the 12th gives
            // the 19th and the 26th, each at the row's hour.
            EXPECT_EQ(ScheduledTimes(), (std::map<int, DateTime>{{8, DateTime(2026, 5, 19, c.hour, 0, 0)},
                                                                 {9, DateTime(2026, 5, 26, c.hour, 0, 0)}}));
        }
        for (const ScheduledNotification& n : NotificationPlugin::Scheduled()) {
            EXPECT_EQ(n.title, "Extra cash is waiting");
            EXPECT_EQ(n.content, "Come back to the hunt and collect your extra cash!");
        }
        engine.Pause(false);
        EXPECT_TRUE(NotificationPlugin::Scheduled().empty());
    }
}

TEST_F(NotificationMainTest, QuittingSchedulesTheExtraCashReminders) {
    UseNotificationTuning({{"ExtraCashNotifHour", 12}});
    Started();
    SetClock(DateTime(2026, 5, 12, 23, 30, 0));
    // Quitting takes the same route as the pause in the test above and must give the same two
    // reminders.
    engine.Quit();
    EXPECT_EQ(ScheduledTimes(), (std::map<int, DateTime>{{8, DateTime(2026, 5, 19, 12, 0, 0)},
                                                         {9, DateTime(2026, 5, 26, 12, 0, 0)}}));
}

TEST_F(NotificationMainTest, AScriptedTripAwaySchedulesWhatTheFeaturesAskOnceAndTheReturnClearsIt) {
    UseNotificationTuning({{"ExtraCashNotifHour", 12}, {"EnergyRefillTime", 600}});
    PlayerData::prefs().newHuntWaiting = 1;
    // 07:00 is still quiet, but the energy is full an hour later at 08:00, the first hour in which
    // a reminder may fire.
    SetClock(DateTime(2026, 5, 12, 7, 0, 0));
    StoreEnergy(4);
    EnergyManager::Init();
    EnergyManager::StopEnergyCounter();
    // Written again after Init and after the counter is stopped, so that the amount and the refill
    // start below are the ones the reminder is worked out from: 6 × 600 s = 3600 s from 07:00.
    PlayerData::prefs().energy = 4;  // 6 points short at 600 s each: full at 08:00
    engine::Prefs::SetString(EnergyManager::refillStartTimePrefs, StoredDate::ToText(DateTime::Now()));
    // The Map page's daily hunt, locked until 15:00 by the energy it waits for.
    PlayerData::prefs().dailyHuntLocked = 1;
    PlayerData::prefs().dailyHuntLockReason = 1;
    PlayerData::prefs().dailyHuntUnlockDate = StoredDate::ToText(DateTime(2026, 5, 12, 15, 0, 0));
    AppStateEventDispatcher::Create();
    StartupServices startup;  // as the start-up loader makes them
    startup.LoadNotifications();
    startup.SetupNotification();
    // The frame in which the notification component starts; its clearing is over before the script
    // begins.
    engine.RunFrame();
    ASSERT_TRUE(NotificationMain::Instance);
    // Drops the calls of the start-up, so the ids counted below come from the trip alone.
    AndroidBridge::ClearCalls();

    auto script = engine::InputScript::Parse("0 app pause\n1 app resume 600\n");
    ASSERT_TRUE(script);
    engine::InputScriptPlayer player(std::move(*script.script));
    player.Start();
    // Stops between the two script lines: the pause at 0 has run, the resume at 1 has not.
    engine.RunSeconds(0.5);

    const DateTime today(2026, 5, 12);
    // The eight reminders fall into eight different slots (1208, 1210, 1215, 1220, 1320, 1420,
    // 1912, 2612) and none is quiet, so every request ends up scheduled.
    std::map<int, DateTime> expected{
        {NotificationMain::kFullEnergyId, DateTime(2026, 5, 12, 8, 0, 0)},
        {4, today.AddHours(20)},
        {5, today.AddDays(1).AddHours(20)},
        {6, today.AddDays(2).AddHours(20)},
        {MissionSelectionController::kDailyHuntNotificationID, today.AddHours(15)},
        {8, today.AddDays(7).AddHours(12)},
        {9, today.AddDays(14).AddHours(12)},
        {10, today.AddHours(10)}};  // the calendar, never claimed
    EXPECT_EQ(ScheduledTimes(), expected);
    std::vector<int> asked;
    // The schedule is keyed by id and cannot show a reminder requested twice. Counting how often
    // an id is set on a notification object does.
    for (const engine::JavaCall& call : AndroidBridge::Calls())
        if (call.kind == engine::JavaCallKind::Set && call.member == "id" &&
            call.className == "com.corvanta.notifications.NotifData")
            asked.push_back(std::get<int>(call.arguments[0]));
    std::ranges::sort(asked);
    EXPECT_EQ(asked, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, NotificationMain::kFullEnergyId}))
        << "each id once";
    std::map<int, std::string> titles;
    for (const ScheduledNotification& n : NotificationPlugin::Scheduled()) titles[n.id] = n.title;
    EXPECT_EQ(titles[NotificationMain::kFullEnergyId], "Your energy is full");
    EXPECT_EQ(titles[4], "A new daily hunt");
    EXPECT_EQ(titles[9], "Extra cash is waiting");
    EXPECT_EQ(titles[MissionSelectionController::kDailyHuntNotificationID], "The daily hunt is open");

    // Together with the half second above this passes the script's resume at 1, so the script is
    // finished and the clearing has happened.
    engine.RunSeconds(1);
    EXPECT_TRUE(player.isFinished());
    EXPECT_TRUE(NotificationPlugin::Scheduled().empty()) << "the return clears every feature's reminders";
}

TEST_F(NotificationMainTest, NearestDayIsTheNextDateOfThatWeekdayTodayIncluded) {
    using engine::DayOfWeek;
    struct Case {
        DayOfWeek day;
        int hour;
        DateTime expected;
    };
    SetClock(DateTime(2026, 5, 12, 10, 30, 15));  // a Tuesday
    // Today counts even when the hour has passed: at 10:30 on Tuesday, Tuesday 9 gives 09:00
    // today. Monday is then the farthest, six days on. Minutes and seconds are zeroed.
    const Case cases[] = {
        {DayOfWeek::Tuesday, 9, DateTime(2026, 5, 12, 9, 0, 0)},
        {DayOfWeek::Wednesday, 20, DateTime(2026, 5, 13, 20, 0, 0)},
        {DayOfWeek::Monday, 8, DateTime(2026, 5, 18, 8, 0, 0)},
        {DayOfWeek::Sunday, 0, DateTime(2026, 5, 17, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.day));
        const DateTime nearest = NotificationMain::NearestDay(c.day, c.hour);
        EXPECT_EQ(nearest, c.expected);
        EXPECT_EQ(nearest.Kind(), engine::DateTimeKind::Local);
    }
}

}  // namespace
