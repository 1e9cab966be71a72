#pragma once
// The daily-reward calendar's rules that live beside its popup: whether
// today's reward was taken, and the reminders planned when the game pauses
// or quits (ids 10 first day, 11 days 2 to 6, 12 after day 6).

class DailyItemController {
public:
    static constexpr int kFirstDayNotificationId = 10;
    static constexpr int kStreakNotificationId = 11;
    static constexpr int kLateStreakNotificationId = 12;

    // The last press of the claim reads as a date less than a whole day old (or in the future).
    [[nodiscard]] static bool IsClaimedToday();
    // Hooks the reminders to the application's pause and quit; once at start-up.
    static void SetupNotif();
    static void SetNotification();

    DailyItemController() = delete;
};
