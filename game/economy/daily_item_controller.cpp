#include "game/economy/daily_item_controller.h"

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/economy/daily_items_helper.h"
#include "game/economy/economy_tuning.h"
#include "game/services/notification_main.h"

namespace {
void Notify(const engine::DateTime& fireTime, const char* title, const char* message, int id) {
    if (NotificationMain* notifications = NotificationMain::Instance.Get())
        notifications->CreateNotification(fireTime, StringManager::Get(title), StringManager::Get(message),
                                          id);
}
}  // namespace

bool DailyItemController::IsClaimedToday() {
    const std::optional<std::string>& text = PlayerData::prefs().lastDailyRewardClaimDate;
    if (!text || text->empty()) return false;
    const std::optional<engine::DateTime> claimed = StoredDate::Parse(*text);
    return claimed && (engine::DateTime::Now() - *claimed).Days() < 1;
}

// Going to the background and quitting plan the same reminder.
void DailyItemController::SetupNotif() {
    AppStateEventDispatcher::WillPause.Remove(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillPause.Add(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillQuit.Remove(&DailyItemController::SetNotification);
    AppStateEventDispatcher::WillQuit.Add(&DailyItemController::SetNotification);
}

void DailyItemController::SetNotification() {
    const engine::DateTime now = engine::DateTime::Now();
    const int hour = EconomyTuning::kDailyRewardNotifHour.Get();
    const std::optional<std::string>& text = PlayerData::prefs().lastDailyRewardClaimDate;
    if (!text || text->empty()) {
        if (now.Hour() >= hour) return;
        Notify(now.Date().AddHours(hour), "notificationTitle_daily_reward", "notificationDesc_daily_reward",
               kFirstDayNotificationId);
        return;
    }
    const std::optional<engine::DateTime> claimed = StoredDate::Parse(*text);
    if (!claimed) return;
    const int wholeDays = (now - *claimed).Days();
    const double streakDays = (now - DailyItemsHelper::GetFirstDayDate()).TotalDays();
    const int daysAhead = wholeDays < 1 ? 1 : 0;
    const bool late = streakDays >= (daysAhead == 1 ? 5.0 : 6.0);
    if (daysAhead == 0 && now.Hour() > hour) return;
    const engine::DateTime fireTime = now.Date().AddDays(daysAhead).AddHours(hour);
    if (late) {
        Notify(fireTime, "notificationTitle_daily_reward_after6", "notificationDesc_daily_reward_after6",
               kLateStreakNotificationId);
    } else {
        Notify(fireTime, "notificationTitle_daily_reward", "notificationDesc_daily_reward",
               kStreakNotificationId);
    }
}
