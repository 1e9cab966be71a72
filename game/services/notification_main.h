#pragma once
// The game's notifications component: one object that survives scene changes
// and owns the game's single channel. Every scheduled reminder is cleared when
// the game starts and whenever it comes back to the foreground; going to the
// background or quitting schedules the extra-cash reminders, while the other
// features schedule theirs at the same moments through CreateNotification.
// A reminder inside the quiet hours or under 6 minutes ahead is dropped.
//
// Reminder ids of the game (0 to 3 and 19 up are free):
//    4 new daily hunt today          5 new daily hunt tomorrow   6 in two days
//    7 daily hunt unlocked           8 extra cash in a week      9 in two weeks
//   10 daily reward, first day      11 days 2 to 6              12 after day 6
//   13 daily hunt reminder          14 daily missions
//   15 starter pack ending          16 limited-time offer       17 diamond discount
//   18 energy full (its own id, so it never replaces the new-hunt reminder)

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/ref.h"
#include "game/services/notifications_base.h"

class NotificationMain final : public Vexmo::Notifications::Internal::NotificationsBase<NotificationMain> {
public:  // lifecycle
    // Creates the object "Notification" with the component; once in start-up.
    static void Load();
    void OnFirstFrame() override;
    void OnPaused(bool paused) override;
    void OnQuit() override;

public:  // scheduling
    // The extra-cash reminders.
    static void Set();
    // One one-shot reminder on the game's channel.
    void CreateNotification(const engine::DateTime& fireTime, std::string_view title,
                            std::string_view message, int id);
    // The same with the next automatic id, taken only when the reminder is scheduled.
    void CreateNotification(const engine::DateTime& fireTime, std::string_view title,
                            std::string_view message);
    // As CreateNotification, repeating every 7 days.
    void CreateRepeatingNotification(const engine::DateTime& fireTime, std::string_view title,
                                     std::string_view message, int id);
    void ClearAll();

public:  // queries
    // Outside the allowed window restrictedHourMin..restrictedHourMax-1.
    [[nodiscard]] static bool IsRestrictedHours(const engine::DateTime& date) noexcept;
    // No reminder of this run took the slot day of month × 100 + hour.
    [[nodiscard]] static bool HoursIsEmpty(int slot) noexcept;
    // The next date, today included, on that weekday at that hour.
    [[nodiscard]] static engine::DateTime NearestDay(engine::DayOfWeek day, int hour);

public:  // ids
    static constexpr int kExtraCashWeekId = 8;
    static constexpr int kExtraCashTwoWeeksId = 9;
    static constexpr int kFullEnergyId = 18;

public:  // state
    static constexpr std::string_view defaultChannelId = "defaultChannel";
    static constexpr std::int64_t kRepeatWeekMillis = 604'800'000;
    static inline std::vector<int> HoursNotif;  // slots of every reminder scheduled in this run
    static inline engine::Ref<NotificationMain> Instance;
    static inline int restrictedHourMin = 8;
    static inline int restrictedHourMax = 22;
    int currentNotifId = 0;
    bool initialized = false;

    static void ResetForTesting() noexcept;

protected:
    void InitChannels() override;

private:
    // Schedules unless the time is in the quiet hours or too close; false when dropped.
    bool Schedule(const engine::DateTime& fireTime, std::string_view title, std::string_view message, int id,
                  std::int64_t millisToRepeat);
};
