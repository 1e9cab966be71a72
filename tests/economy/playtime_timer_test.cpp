// The play-time format of the profile: whole hours and the remaining whole minutes.

#include "game/economy/playtime_timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(PlaytimeTimerTest, FormatTimeWithLetterShowsWholeHoursAndMinutes) {
    struct Case {
        const char* name;
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {"nothing played", 0, "00H 00M"},
        {"a second short of an hour", 3599, "00H 59M"},
        {"minutes are truncated", 3660.99f, "01H 01M"},
        {"past a day", 25 * 3600, "25H 00M"},
        {"three-digit hours", 100 * 3600, "100H 00M"},
        {"negative counts as 0", -5, "00H 00M"},
        {"NaN counts as 0", std::numeric_limits<float>::quiet_NaN(), "00H 00M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(c.seconds), c.text);
    }
}

TEST(PlaytimeTimerTest, HugeStoredTotalIsCappedInsteadOfOverflowing) {
    // The int range of hundredths ends at 2147483647: 5965 hours and 13 minutes.
    EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(std::numeric_limits<float>::max()), "5965H 13M");
    EXPECT_EQ(PlaytimeTimer::FormatTimeWithLetter(std::numeric_limits<float>::infinity()), "5965H 13M");
}

}  // namespace
