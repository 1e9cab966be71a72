// The daily-reward calendar's tier rule by local calendar date, with the wall
// clock held: the streak grows on consecutive days, starts over after a gap or
// an unreadable date, offers nothing twice a day, and a clock turned back
// changes nothing. The claim-today test and the reminders follow the last
// press of the claim.

#include "game/economy/daily_items_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/economy/daily_item_controller.h"
#include "game/economy/daily_mission_manager.h"
#include "game/services/notification_main.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The fixture's clock stands at 14 March 2026 09:00 local time (offset 0).
const DateTime kNow(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc);

// The cases write the stored claim fields directly and then call the code under test, so they can
// also build states such as an unreadable date or a last claim dated after the clock.
class DailyItemsHelperTest : public energy_testing::EnergyTest {
protected:
    // Sets only the stored date and tier. The offered tier does not follow until the test calls
    // DailyItemsHelper::Init.
    static void StoreClaim(const std::optional<std::string>& date, int tier) {
        PrefsContainer& prefs = PlayerData::prefs();
        prefs.lastDailyDate = date;
        prefs.lastDailyRewardTier = tier;
    }
    static int Bounty7() { return PlayerData::GetBountyProgress(DailyItemsHelper::kStreakBounty7); }
    static int Bounty21() { return PlayerData::GetBountyProgress(DailyItemsHelper::kStreakBounty21); }
};

struct TierCase {
    const char* name;
    std::optional<std::string> lastDate;  // as stored
    int storedTier;
    // 0 means today's reward is already taken and -1 that the clock stands before the last claim;
    // a positive number is the tier on offer.
    int expectedTier;
    int expectedBounty;  // both streak bounties after the rule, from 4 before it
    bool restampsFirstDay;
};

TEST_F(DailyItemsHelperTest, TheTierFollowsTheLocalCalendarDate) {
    const auto at = [](int day, int hour, int minute) {
        return StoredDate::ToText(DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc));
    };
    // The two next-day rows lie 9 h 1 min and 32 h 59 min before the clock, yet both turn tier 3
    // into 4: the calendar date counts, not the hours between. The two same-day rows differ only
    // in the stored tier, where 0 stands for a reset and offers tier 1 again. Tier 40 becomes 41,
    // so the rule neither wraps nor caps the number.
    const TierCase cases[] = {
        {"a new record", std::nullopt, 0, 1, 1, true},
        {"the same day after a claim", at(14, 8, 0), 3, 0, 4, false},
        {"the same day after a reset", at(14, 8, 0), 0, 1, 1, true},
        {"the next day just after midnight", at(13, 23, 59), 3, 4, 5, false},
        {"the next day, claimed early", at(13, 0, 1), 3, 4, 5, false},
        {"after a missed day", at(12, 20, 0), 3, 1, 1, true},
        {"past the last row", at(13, 9, 0), 40, 41, 5, false},
        {"the clock behind the last claim", at(15, 9, 0), 3, -1, 4, false},
        {"an unreadable date", std::string("not a date"), 3, 1, 1, true},
    };
    for (const TierCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreClaim(c.lastDate, c.storedTier);
        // Starting from 4 tells the three outcomes apart: 5 is a longer streak, 1 a fresh start
        // and 4 an untouched count. Both are set again for each row because Init changes them.
        PlayerData::SetBountyProgress(DailyItemsHelper::kStreakBounty7, 4);
        PlayerData::SetBountyProgress(DailyItemsHelper::kStreakBounty21, 4);
        // A first day far from the clock makes a new stamp visible. Without this line the stamp
        // from the first row would still equal kNow in the second, which expects none.
        PlayerData::prefs().firstDailyRewardDayDate = std::string("01/01/2026 00:00:00");
        DailyItemsHelper::Init();
        EXPECT_EQ(DailyItemsHelper::GetRewardTier(), c.expectedTier);
        EXPECT_EQ(Bounty7(), c.expectedBounty);
        EXPECT_EQ(Bounty21(), c.expectedBounty);
        EXPECT_EQ(DailyItemsHelper::GetFirstDayDate() == kNow, c.restampsFirstDay);
    }
}

TEST_F(DailyItemsHelperTest, TheTierAdvancesInMemoryOnlyAndAResetStartsOver) {
    // A claim exactly one day back continues the streak, so the stored 2 is offered as 3 while the
    // record keeps 2.
    StoreClaim(StoredDate::ToText(kNow.AddDays(-1)), 2);
    DailyItemsHelper::Init();
    EXPECT_EQ(DailyItemsHelper::GetRewardTier(), 3);
    EXPECT_EQ(PlayerData::prefs().lastDailyRewardTier, 2) << "only a claim stores the tier";

    DailyItemsHelper::ClearDaily();
    EXPECT_EQ(PlayerData::prefs().lastDailyRewardTier, 0);
    // The offer is worked out again from the stored zero, so it is 1 and not the 3 held in memory
    // before the reset.
    DailyItemsHelper::Init();
    EXPECT_EQ(DailyItemsHelper::GetRewardTier(), 1);
}

TEST_F(DailyItemsHelperTest, ClaimedTodayMeansLessThanAWholeDayAgoOrInTheFuture) {
    struct Case {
        const char* name;
        std::optional<std::string> claim;
        bool expected;
    };
    // Unlike the tier rule, this test goes by elapsed time: 14 hours back is 19:00 on 13 March,
    // another calendar day, and still counts as claimed. Exactly 24 hours is the first age that no
    // longer does.
    const Case cases[] = {
        {"never claimed", std::nullopt, false},
        {"yesterday evening", StoredDate::ToText(kNow.AddHours(-14)), true},
        {"a full day ago", StoredDate::ToText(kNow.AddDays(-1)), false},
        {"in the future", StoredDate::ToText(kNow.AddDays(3)), true},
        {"unreadable", std::string("yesterday"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is a different field from the lastDailyDate that the tier rule reads, so StoreClaim
        // would not affect this test.
        PlayerData::prefs().lastDailyRewardClaimDate = c.claim;
        EXPECT_EQ(DailyItemController::IsClaimedToday(), c.expected);
    }
}

TEST_F(DailyItemsHelperTest, PauseAndQuitPlanTheDailyRewardAndMissionReminders) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AndroidBridge::ResetForTesting();
    NotificationMain::Load();
    engine.RunFrame();
    // The loop below dereferences Instance, so the test stops here if the load and the frame have
    // not produced it.
    ASSERT_TRUE(NotificationMain::Instance);
    // Both setups must come before the loop, which never calls the planning directly and only
    // fires the pause and quit events.
    DailyItemController::SetupNotif();
    DailyMissionManager::SetupNotif();
    PlayerData::prefs().newHuntWaiting = 0;

    // The tuned hours are 10 for the daily reward and 12 for the missions; the clock reads 09:00.
    const DateTime today10 = kNow.Date().AddHours(10);
    const DateTime tomorrow10 = today10.AddDays(1);
    struct Case {
        const char* name;
        std::optional<double> claimHoursAgo;  // none: never claimed
        double streakDays;                    // since the streak's first day
        bool onQuit;
        // Each row needs an id, because the check in the loop dereferences it without testing it
        // first.
        std::optional<int> rewardId;
        DateTime rewardFire;
        bool missions;  // the missions' reminder at 12:00 today
    };
    // A claim 2 hours ago (07:00) moves the reward reminder to tomorrow at 10:00 and brings the
    // missions' reminder. One 30 hours ago (03:00 yesterday) leaves the reward at 10:00 today and
    // plans no missions' reminder. The id follows the streak: 10 without a claim, 11 at 2 or 3
    // days, 12 at 5.5 or 6.5.
    const Case cases[] = {
        {"never claimed", std::nullopt, 0, false, 10, today10, false},
        {"claimed this morning, day 3", 2, 2, true, 11, tomorrow10, true},
        {"claimed this morning, day 6", 2, 5.5, false, 12, tomorrow10, true},
        {"claimed yesterday morning, day 4", 30, 3, true, 11, today10, false},
        {"claimed yesterday morning, day 7", 30, 6.5, false, 12, today10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row planned, so that a reminder found below belongs to this
        // row.
        NotificationMain::Instance->RemoveAll(true);
        PrefsContainer& prefs = PlayerData::prefs();
        prefs.lastDailyRewardClaimDate =
            c.claimHoursAgo ? std::optional(StoredDate::ToText(kNow.AddHours(-*c.claimHoursAgo)))
                            : std::nullopt;
        // Half days work too: 5.5 days are 132 hours, which puts the first day at 21:00 on 8
        // March.
        prefs.firstDailyRewardDayDate = StoredDate::ToText(kNow.AddHours(-24 * c.streakDays));
        if (c.onQuit) {
            AppStateEventDispatcher::WillQuit.Fire();
        } else {
            AppStateEventDispatcher::WillPause.Fire();
        }
        std::optional<engine::ScheduledNotification> reward;
        std::optional<engine::ScheduledNotification> missions;
        for (const engine::ScheduledNotification& request : engine::NotificationPlugin::Scheduled()) {
            // Accepts whichever of the three reward ids was planned, so a wrong choice shows up as
            // an id mismatch below rather than as a missing reminder.
            if (request.id >= 10 && request.id <= 12) reward = request;
            if (request.id == DailyMissionManager::kNotificationId) missions = request;
        }
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->id, *c.rewardId);
        // The fire time is an absolute Unix time in milliseconds, so the local hour is converted
        // to UTC first and its seconds multiplied by 1000.
        EXPECT_EQ(reward->millisToFire, c.rewardFire.ToUniversalTime().ToUnixSeconds() * 1000);
        ASSERT_EQ(missions.has_value(), c.missions);
        if (missions) {
            EXPECT_EQ(missions->millisToFire,
                      kNow.Date().AddHours(12).ToUniversalTime().ToUnixSeconds() * 1000);
        }
    }

    // An unreadable claim date plans no calendar reminder and no missions' reminder.
    NotificationMain::Instance->RemoveAll(true);
    // The first-day date from the last row stays in place, and that row did plan a reward
    // reminder, so the claim date alone makes the difference here.
    PlayerData::prefs().lastDailyRewardClaimDate = std::string("the other day");
    AppStateEventDispatcher::WillPause.Fire();
    for (const engine::ScheduledNotification& request : engine::NotificationPlugin::Scheduled())
        EXPECT_TRUE(request.id < 10 || request.id > 14) << request.id;
}

}  // namespace
