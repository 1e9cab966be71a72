// The daily hunt's scheduling on a set clock: which hunt is chosen and when,
// the saved date in its invariant, old and unreadable forms, the lock until
// the unlock moment with its countdown and display, and the local
// notifications with their hour rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/core/global_helper.h"
#include "game/data/stored_date.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunt_timer.h"
#include "game/mission/daily_hunt_timer_updater.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/services/notification_main.h"
#include "tests/data/prefs_test_support.h"

namespace {

using engine::DateTime;
using engine::WallClock;

// A scheduled notification in a form the tests can compare, with its fire time turned from
// milliseconds into a date.
struct Notification {
    DateTime fireTime;
    std::string title;
    int id = 0;
};

// Sets the hunt on a virtual clock at 10:00 on 12 May 2026, with a fresh record and a page holding
// the helper, the countdown and its lock pictures. Tests change the record through the pointer,
// call the helper or the timer directly and read the record back. The clock stands still unless a
// test runs frames or moves it, so exact times can be expected.
class DailyHuntTest : public prefs_testing::SavedStateTest {
protected:
    DailyHuntTest() {
        // With no offset, local time equals UTC, so the fire times that Sent converts can be
        // compared with local dates directly.
        WallClock::SetLocalOffsetMinutes(0);
        // Started before the clock is set, so the hunt's own frames see it unmoved.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::AndroidBridge::ResetForTesting();
        NotificationMain::Load();
        engine.RunFrame();
        SetClock(DateTime(2026, 5, 12, 10, 0, 0));
        // The pointer refers to the record just loaded, so loading another one later would leave
        // the tests writing to the wrong place.
        record = &LoadFresh();
        // Tier 2 is what makes the drawn hunts fall between 8 and 14 in the cases below.
        record->latestTier = 2;
        record->currentDailyHuntingMission = -1;
        auto& page = engine::GameObject::Create("page");
        helper = &page.AddComponent<DailyHuntingMissionHelper>();
        updater = &page.AddComponent<DailyHuntTimerUpdater>();
        updater->timer = &engine::GameObject::Create("label").AddComponent<engine::TextMesh>();
        updater->lockSprite = &engine::GameObject::Create("lock").AddComponent<engine::MeshRenderer>();
        updater->lockBG = &engine::GameObject::Create("lockBG").AddComponent<engine::MeshRenderer>();
        // The helper reaches the countdown through this link, which is how Init can change the
        // label and the lock background.
        helper->lockUpdater = updater;
        MissionSelectionController::selectedMap = 2;
    }
    ~DailyHuntTest() override {
        engine::Application::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
        // Clock and offset are process-wide, so both go back to the system's before another test
        // runs.
        WallClock::UseSystem();
        WallClock::UseSystemLocalOffset();
    }

    static void SetClock(const DateTime& local) { WallClock::SetVirtual(local); }
    // What the notifications plugin holds, in the order scheduled; the offset is 0.
    static std::vector<Notification> Sent() {
        std::vector<Notification> sent;
        // A tick is 100 nanoseconds, so one millisecond is 10,000 ticks, added to the ticks of the
        // Unix epoch.
        for (const engine::ScheduledNotification& n : engine::NotificationPlugin::Scheduled())
            sent.push_back({DateTime(engine::kUnixEpochTicks + n.millisToFire * 10'000), n.title, n.id});
        return sent;
    }

    PrefsContainer* record = nullptr;
    DailyHuntingMissionHelper* helper = nullptr;
    DailyHuntTimerUpdater* updater = nullptr;
};

TEST_F(DailyHuntTest, TheFirstHuntsFollowTheFixedOrderThenTheTierDecides) {
    struct Case {
        const char* name;
        TutorialStep step;
        int forceState;
        int current;
        const char* date;  // nullptr: none saved
        // Both ends are included. Equal ends demand one exact hunt; a wider range allows for the
        // random draw.
        int lowest, highest;
        int forceStateAfter;
        bool newChoice;
    };
    // Dates are month first. With the clock at 10:00 on 12 May, a hunt from 01:00 that day is 9
    // hours old and is kept, while one from 10:00 on 11 May is exactly 24 hours old and is already
    // replaced.
    const Case cases[] = {
        {"first visit before the tutorial's daily step", TutorialStep::GoToMainMenu, 0, -1, nullptr, 1, 1, 1,
         true},
        {"state 1 chooses hunt 1 again at every visit", TutorialStep::GoToMainMenu, 1, 1,
         "05/12/2026 09:00:00", 1, 1, 1, true},
        {"state 2 gives hunt 2", TutorialStep::GoToMainMenu, 2, 1, "05/12/2026 09:00:00", 2, 2, 2, true},
        {"past the tutorial, state 0 draws by tier", TutorialStep::PlayDailyHuntMode, 0, -1, nullptr, 8, 14,
         0, true},
        {"state 3 keeps a hunt chosen today", TutorialStep::PlayDailyHuntMode, 3, 9, "05/12/2026 01:00:00", 9,
         9, 3, false},
        {"state 3 draws from tier 2 a day later", TutorialStep::PlayDailyHuntMode, 3, 9,
         "05/11/2026 10:00:00", 8, 14, 3, true},
        {"an older record's date form is read", TutorialStep::PlayDailyHuntMode, 3, 9, "5/12/2026 1:00:00 AM",
         9, 9, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialManager::step = c.step;
        record->dailyHuntForceState = c.forceState;
        record->currentDailyHuntingMission = c.current;
        record->lastDailyHuntDate = c.date ? std::optional<std::string>(c.date) : std::nullopt;
        // Cleared before Init, so a 1 afterwards can only come from the choice made in this case.
        record->newHuntWaiting = 0;
        helper->Init();
        EXPECT_GE(record->currentDailyHuntingMission, c.lowest);
        EXPECT_LE(record->currentDailyHuntingMission, c.highest);
        EXPECT_EQ(record->dailyHuntForceState, c.forceStateAfter);
        EXPECT_EQ(record->newHuntWaiting, c.newChoice ? 1 : 0);
        if (c.newChoice) {
            // A new choice also stamps the moment it was made. The saved text goes through the
            // parser, so the check doesn't depend on its exact form.
            EXPECT_EQ(StoredDate::Parse(*record->lastDailyHuntDate), DateTime::Now());
        }
    }
}

TEST_F(DailyHuntTest, AnUnreadableSavedDateIsLoggedAndTakenAsNow) {
    TutorialManager::step = TutorialStep::PlayDailyHuntMode;
    record->dailyHuntForceState = 3;
    record->currentDailyHuntingMission = 11;
    record->lastDailyHuntDate = "the 12th of never";
    // The capture has to exist before Init, or the message would be missed.
    engine::LogCapture log;
    EXPECT_NO_THROW(helper->Init());
    EXPECT_TRUE(log.Contains("unreadable daily-hunt date"));
    EXPECT_EQ(record->currentDailyHuntingMission, 11) << "chosen now, so not a day old";
}

TEST_F(DailyHuntTest, ALockCountsDownToItsMomentAndThenUnlocks) {
    std::vector<float> ticks;
    // Subscribed before Init, since the first tick comes during Init and not on a later frame.
    DailyHuntTimer::updateTimer.Add("ticks", [&ticks](float t) { ticks.push_back(t); });
    record->dailyHuntLocked = 1;
    record->dailyHuntLockReason = 2;
    // The fraction is deliberate: 3.6 s left must show as 3, and the moment falls between the two
    // waits below, with 2 s still locked and 4 s past it.
    record->dailyHuntUnlockDate = StoredDate::ToText(DateTime::Now().AddSeconds(3.6));
    helper->Init();
    EXPECT_TRUE(MissionSelectionController::dailyHuntTimeLocked);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), 3.0f) << "whole seconds";
    EXPECT_EQ(updater->timer->text, GlobalHelper::FormatTime(3.0f));
    EXPECT_TRUE(updater->lockBG->enabled());
    engine.RunSeconds(2.0);
    EXPECT_EQ(record->dailyHuntLocked, 1);
    engine.RunSeconds(2.0);
    // Unlocking clears the reason along with the flag, and the page's own state follows: the
    // static lock goes false and the countdown disappears.
    EXPECT_EQ(record->dailyHuntLocked, 0);
    EXPECT_EQ(record->dailyHuntLockReason, 0);
    EXPECT_EQ(record->dailyHuntUnlockDate.value_or("x"), "");
    EXPECT_FALSE(MissionSelectionController::dailyHuntTimeLocked);
    EXPECT_FALSE(updater->lockBG->enabled());
    EXPECT_TRUE(updater->timer->text.empty());
}

TEST_F(DailyHuntTest, ALockThatPassedDuringAPauseEndsOnResume) {
    std::vector<std::string> events;
    DailyHuntTimer::updateTimer.Add("ticks",
                                    [&events](float t) { events.push_back(std::to_string(int(t))); });
    DailyHuntTimer::onComplete.Add("done", [&events] { events.emplace_back("complete"); });
    record->dailyHuntLocked = 1;
    record->dailyHuntUnlockDate = StoredDate::ToText(DateTime::Now().AddHours(2));
    DailyHuntTimer::Run();
    // Moves the clock without running a frame, as a pause would. The two-hour lock is then an hour
    // past, and nothing has noticed yet.
    WallClock::Advance(3 * 3600.0);
    // Drops the ticks that Run sent, leaving only what ResetLock raises.
    events.clear();
    DailyHuntTimer::ResetLock();
    // The order counts: listeners first get -1, the value that empties the countdown, and then the
    // completion.
    EXPECT_EQ(events, (std::vector<std::string>{"-1", "complete"}));
    EXPECT_EQ(record->dailyHuntLocked, 0);
}

TEST_F(DailyHuntTest, TheCountdownIsHiddenOnTheComingSoonPageAndOnLockedMaps) {
    struct Case {
        const char* name;
        int map;
        bool shown;
        bool lockSprite;
    };
    const Case cases[] = {{"an unlocked map", 2, true, true},
                          {"a map not yet unlocked", 3, false, false},
                          {"the page of maps to come", 6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSelectionController::selectedMap = c.map;
        // The selected map is looked at on each update, so 75 seconds are shown or hidden by the
        // map chosen just before.
        updater->UpdateTimer(75);
        EXPECT_EQ(!updater->timer->text.empty(), c.shown);
        EXPECT_EQ(updater->lockSprite->enabled(), c.lockSprite);
        // A negative time empties the label whatever the map, the unlocked one included.
        updater->UpdateTimer(-1);
        EXPECT_TRUE(updater->timer->text.empty());
    }
}

TEST_F(DailyHuntTest, NotificationsFollowTheirHourRules) {
    const int h = 20;  // the shipped "DailyHuntNewNotif"
    struct Case {
        const char* name;
        DateTime now;
        bool waiting, claimedToday, locked;
        std::vector<int> ids;
    };
    // Id 4 announces today and needs a waiting hunt and a time before 08:00; 5 and 6 announce the
    // next two days in each case. Id 13, the 19:00 reminder, needs a waiting hunt, a reward
    // claimed today, no lock and a time before 19:00: at 18:30 it is sent, at 19:00 no longer.
    const Case cases[] = {
        {"07:59 with a waiting hunt announces today",
         DateTime(2026, 5, 12, 7, 59, 0),
         true,
         false,
         false,
         {4, 5, 6}},
        {"08:00 announces only the next days", DateTime(2026, 5, 12, 8, 0, 0), true, false, false, {5, 6}},
        {"no waiting hunt", DateTime(2026, 5, 12, 6, 0, 0), false, true, false, {5, 6}},
        {"a claimed reward reminds at 19:00",
         DateTime(2026, 5, 12, 18, 30, 0),
         true,
         true,
         false,
         {5, 6, 13}},
        {"not after 18:59", DateTime(2026, 5, 12, 19, 0, 0), true, true, false, {5, 6}},
        {"not while locked", DateTime(2026, 5, 12, 12, 0, 0), true, true, true, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.now);
        // Removes what the case before scheduled, which would otherwise be counted in this one.
        NotificationMain::Instance->RemoveAll(true);
        record->newHuntWaiting = c.waiting ? 1 : 0;
        record->dailyHuntLocked = c.locked ? 1 : 0;
        // The calendar's claim is what the reminder asks about.
        record->lastDailyRewardClaimDate = c.claimedToday ? StoredDate::ToText(c.now.AddHours(-2)) : "";
        DailyHuntingMissionHelper::SetNotification();
        std::vector<int> ids;
        for (const Notification& n : Sent()) {
            ids.push_back(n.id);
            // Fire times count from midnight of the case's day, not from the current hour. For 12
            // May, id 5 is due on 13 May at 20:00 and id 6 on 14 May at 20:00; the last branch is
            // the reminder, id 13.
            const DateTime day = c.now.Date();
            const DateTime expected = n.id == 4   ? day.AddHours(h)
                                      : n.id == 5 ? day.AddDays(1).AddHours(h)
                                      : n.id == 6 ? day.AddDays(2).AddHours(h)
                                                  : day.AddHours(19);
            EXPECT_EQ(n.fireTime, expected) << n.id;
        }
        // Compares the whole list in the order scheduled, so a missing, extra or misplaced
        // notification fails.
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
