/*
 * Decides on the map page whether the stored daily hunt still stands, and plans local
 * notifications when the application pauses or quits. Init replaces the hunt if needed, marks it
 * as waiting, and then sets the page to locked or unlocked. The choice goes through IsForcedOrder,
 * which sends it either to the fixed order or to a random draw by tier. The notification methods
 * read the same saved waiting and lock flags, so what Init leaves in the record decides what is
 * announced.
 */
#include "game/mission/daily_hunting_mission_helper.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/data/tuning_value.h"
#include "game/economy/daily_item_controller.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunt_timer.h"
#include "game/mission/daily_hunt_timer_updater.h"
#include "game/services/notification_main.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
// Hour of the day the new-hunt notifications fire at.
const TuningInt kDailyHuntNewNotif{"DailyHuntNewNotif", 20, {0, 23}};
constexpr int kHuntsPerTier = 7;
constexpr int kLastMorningHour = 7;  // a new hunt is announced for today until then
constexpr int kLastReminderHour = 18;
constexpr int kReminderHour = 19;

// Falling back to now gives an age of zero days, so an unreadable date alone never makes Init
// replace the hunt.
engine::DateTime ReadDate(const std::string& text) {
    if (std::optional<engine::DateTime> parsed = StoredDate::Parse(text)) return *parsed;
    engine::LogError("[DailyHuntingMissionHelper] unreadable daily-hunt date \"" + text + "\", taken as now");
    return engine::DateTime::Now();
}

// The daily reward was claimed less than a whole day ago; false without a readable claim date.
}  // namespace

void DailyHuntingMissionHelper::Init() {
    lastMissionDateString = PlayerData::prefs().GetLastDailyHuntDate();
    const int wholeDays = (engine::DateTime::Now() - ReadDate(lastMissionDateString)).Days();
    // A negative id means there is no hunt to keep. A date 23 hours old gives 0 whole days and
    // keeps the hunt; 25 hours gives 1 and replaces it. While the forced order holds, each Init
    // selects again, which yields the same hunt until the saved state moves on.
    if (PlayerData::GetCurrentDailyHuntingMission() < 0 || wholeDays >= 1 || IsForcedOrder()) {
        RandomNewDailyHuntingMission();
        SetNewHuntWaiting(true);
    }
    DailyHuntTimerUpdater* updater = lockUpdater.Get();
    if (PlayerData::prefs().dailyHuntLocked == 1) {
        DailyHuntTimer::Run();
        if (updater) updater->ShowTimer();
        // Read after Run on purpose: if the unlock moment has passed, Run completes at once and an
        // active DailyHuntTimerUpdater sets the reason to 0, so the page is not locked again.
        const int reason = PlayerData::prefs().dailyHuntLockReason;
        if (reason == 1 || reason == 2) MissionSelectionController::LockDailyHunt();
        return;
    }
    if (updater) updater->HideTimer();
    MissionSelectionController::UnlockDailyHunt();
}

// State 0 means the order has not begun, and it counts as forced only until the tutorial step is
// done. States 1 and 2 are forced whatever the tutorial says; from 3 on, beyond the two entries,
// hunts are drawn at random.
bool DailyHuntingMissionHelper::IsForcedOrder() {
    const int state = PlayerData::prefs().dailyHuntForceState;
    if (TutorialManager::StepIsDone(TutorialStep::ChooseDailyHuntMode) && state == 0) return false;
    return state <= static_cast<int>(forcedOrder.size());
}

void DailyHuntingMissionHelper::RandomNewDailyHuntingMission() {
    if (IsForcedOrder()) {
        SelectNextDaily();
        return;
    }
    (void)PlayerData::GetLastBossUnlocked();  // refreshes the saved boss-progress mirror
    // Hunt ids run in blocks of seven per tier, and the upper bound passed to Range is one past
    // the block. Tier 2 gives Range(8, 15), that is hunts 8 to 14. The clamp keeps the draw within
    // ids 1 to 35.
    const int tier = std::clamp(PlayerData::latestTier(), 1, 5);
    PlayerData::SetCurrentDailyHuntingMission(
        engine::Random::Range(kHuntsPerTier * tier - (kHuntsPerTier - 1), kHuntsPerTier * tier + 1));
}

// Starts the order by saving state 1 but never advances it further, so repeated calls return the
// same hunt. State 2 reads index 1, which is hunt 2; the clamp keeps the index inside the array
// for any other state.
void DailyHuntingMissionHelper::SelectNextDaily() {
    int state = PlayerData::prefs().dailyHuntForceState;
    if (state == 0) {
        state = 1;
        PlayerData::SetDailyHuntForceState(state);
    }
    const auto entry = static_cast<size_t>(std::clamp(state, 1, static_cast<int>(forcedOrder.size())) - 1);
    PlayerData::SetCurrentDailyHuntingMission(forcedOrder[entry]);
}

void DailyHuntingMissionHelper::SetNewHuntWaiting(bool waiting) {
    PlayerData::prefs().newHuntWaiting = waiting ? 1 : 0;
}

// ---- notifications ----

void DailyHuntingMissionHelper::SetupNotif() {
    // Removing first keeps one handler per event if this is called again.
    AppStateEventDispatcher::WillPause.Remove(&DailyHuntingMissionHelper::GameLoseFocus);
    AppStateEventDispatcher::WillPause.Add(&DailyHuntingMissionHelper::GameLoseFocus);
    AppStateEventDispatcher::WillQuit.Remove(&DailyHuntingMissionHelper::SetNotification);
    AppStateEventDispatcher::WillQuit.Add(&DailyHuntingMissionHelper::SetNotification);
}

void DailyHuntingMissionHelper::GameLoseFocus() {
    SetNotification();
}

void DailyHuntingMissionHelper::Notify(const engine::DateTime& fireTime, const char* title,
                                       const char* message, int id) {
    // Title and message are StringManager keys, not display text. Without a NotificationMain
    // nothing is planned.
    if (NotificationMain* notifications = NotificationMain::Instance.Get())
        notifications->CreateNotification(fireTime, StringManager::Get(title), StringManager::Get(message),
                                          id);
}

void DailyHuntingMissionHelper::SetNotification() {
    SetNotifToday();
    const engine::DateTime now = engine::DateTime::Now();
    const int hour = kDailyHuntNewNotif.Get();
    // Date() drops the time of day before the hour is added, so at the default of 20 this fires
    // tomorrow at 20:00 whatever the time is now. These two are planned whether or not a hunt is
    // waiting.
    Notify(now.AddDays(1).Date().AddHours(hour), "notificationTitle_new_daily", "notificationDesc_new_daily",
           kTomorrowNotificationID);
    Notify(now.AddDays(2).Date().AddHours(hour), "notificationTitle_new_daily", "notificationDesc_new_daily",
           kDayAfterNotificationID);
    SetDailyHuntingReminder();
}

void DailyHuntingMissionHelper::SetNotifToday() {
    const engine::DateTime now = engine::DateTime::Now();
    // The whole of hour 7 still counts: at 7:59 today's notice is planned, at 8:00 it is not.
    if (PlayerData::prefs().newHuntWaiting == 0 || now.Hour() > kLastMorningHour) return;
    Notify(now.Date().AddHours(kDailyHuntNewNotif.Get()), "notificationTitle_new_daily",
           "notificationDesc_new_daily", kTodayNotificationID);
}

void DailyHuntingMissionHelper::SetDailyHuntingReminder() {
    const engine::DateTime now = engine::DateTime::Now();
    const PrefsContainer& prefs = PlayerData::prefs();
    // The reminder needs a claimed daily item and a waiting hunt that is not locked. The limit of
    // 18 sits just under the reminder hour of 19, so 18:59 still plans it and the fire time is
    // never already past.
    if (!DailyItemController::IsClaimedToday() || prefs.newHuntWaiting == 0 ||
        now.Hour() > kLastReminderHour || prefs.dailyHuntLocked == 1) {
        return;
    }
    Notify(now.Date().AddHours(kReminderHour), "notificationTitle_daily_reminder",
           "notificationDesc_daily_reminder", kReminderNotificationID);
}
