#pragma once
// When a new daily hunt is chosen and which: the first two follow a fixed
// order, later ones are drawn from the seven hunts of the player's latest
// tier, and a hunt chosen a whole day ago is replaced even if never played.
// Also plans the local notifications that announce a waiting hunt.
//
// Dates are kept in the saved record's invariant form; an older record's
// culture form is still read, and a date that cannot be read is logged and
// taken as now, so a damaged record never stops the map page.

#include <array>
#include <string>

#include "engine/base/date_time.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class DailyHuntTimerUpdater;

class DailyHuntingMissionHelper final : public engine::Component {
public:  // the map page
    void Init();

public:  // choosing a hunt
    [[nodiscard]] static bool IsForcedOrder();
    static void RandomNewDailyHuntingMission();
    static void SelectNextDaily();
    // Kept in the record without saving.
    static void SetNewHuntWaiting(bool waiting);

public:  // notifications
    // Once at start-up: plans the notifications when the application pauses or quits.
    static void SetupNotif();
    static void GameLoseFocus();
    static void SetNotification();
    static void SetNotifToday();
    static void SetDailyHuntingReminder();

public:
    static constexpr std::array<int, 2> forcedOrder{1, 2};
    static constexpr int kTodayNotificationID = 4;
    static constexpr int kTomorrowNotificationID = 5;
    static constexpr int kDayAfterNotificationID = 6;
    static constexpr int kReminderNotificationID = 13;

    std::string lastMissionDateString;
    engine::Ref<DailyHuntTimerUpdater> lockUpdater;

private:
    static void Notify(const engine::DateTime& fireTime, const char* title, const char* message, int id);
};
