#pragma once
// The streak of the daily-reward calendar: which tier today's opening offers.
// Consecutive local calendar days raise the tier by one, a missed day starts
// again at 1, a second opening on the day of the claim offers nothing. The
// tier advances in memory only; a claim stores it.
//
// A stored date that does not read counts as a missed day (tier 1), so a record
// written under another format never stops the calendar for good. A clock set
// before the last claim offers nothing and changes nothing, so turning the clock
// back neither pays twice nor breaks the streak bounties.

#include <optional>
#include <string>

#include "engine/base/date_time.h"

class DailyItemsHelper {
public:
    static constexpr int kClockBehind = -1;
    static constexpr int kTakenToday = 0;
    static constexpr const char* kStreakBounty7 = "play_row_7";
    static constexpr const char* kStreakBounty21 = "play_row_21";

    // Loads the tier and the date of the last claim from the record.
    static void Init();
    // −1 (clock behind the last claim), 0 (taken today) or the tier to offer.
    [[nodiscard]] static int GetRewardTier();
    // The day the streak started; now when it is missing or does not read.
    [[nodiscard]] static engine::DateTime GetFirstDayDate();
    // Back to a new streak: tier 0, last date now, saved.
    static void ClearDaily();

    static void ResetForTesting() noexcept;

    static inline int lastTier = 1;
    static inline std::string lastDate;

    DailyItemsHelper() = delete;

private:
    static int StartStreak();
};
