// The two countdown formats the import timers, the energy texts and the
// mission timer share.

#include "game/menus/gun_lock_updater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Under an hour the minutes stand unpadded; from 3600 s on, hours, minutes and seconds take at
// least two digits each.
TEST(GunLockUpdaterFormats, FormatTimeCutsHundredthsAndPadsOnlyFromAnHour) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 59.99 stays 0:59. A huge finite time is held at
    // 5555:33:20, which is 20,000,000 s, whereas infinity and NaN read as zero. NaN needs its own
    // rows because it compares false with any number and slips past a plain test for below zero.
    const Case cases[] = {{75.4f, "1:15"},
                          {5, "0:05"},
                          {-3, "0:00"},
                          {0, "0:00"},
                          {59.99f, "0:59"},
                          {60, "1:00"},
                          {599, "9:59"},
                          {600, "10:00"},
                          {3599.99f, "59:59"},
                          {3600, "01:00:00"},
                          {36000, "10:00:00"},
                          {3661.5f, "01:01:01"},
                          {360000, "100:00:00"},
                          {1e12f, "5555:33:20"},
                          {std::nanf(""), "0:00"},
                          {-std::nanf(""), "0:00"},
                          {INFINITY, "0:00"},
                          {-INFINITY, "0:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(GunLockUpdater::FormatTime(c.seconds), c.text);
    }
}

TEST(GunLockUpdaterFormats, FormatSecondsPadsMinutesAndSecondsAndHoursBelowTen) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 7325 = 2 * 3600 + 2 * 60 + 5 gives 02:02:05. Unlike FormatTime, minutes below ten are padded
    // even without hours: 5 reads 00:05 here and 0:05 there.
    const Case cases[] = {{5, "00:05"},        {0, "00:00"},
                          {59.9f, "00:59"},    {60, "01:00"},
                          {599, "09:59"},      {600, "10:00"},
                          {3599, "59:59"},     {3600, "01:00:00"},
                          {7325, "02:02:05"},  {35999, "09:59:59"},
                          {36000, "10:00:00"}, {-5, "00:00"},
                          {1800.7f, "30:00"},  {std::nanf(""), "00:00"},
                          {INFINITY, "00:00"}, {-INFINITY, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(GunLockUpdater::FormatSeconds(c.seconds), c.text);
    }
}

// Both texts are compared after the second call. If an answer merely pointed into the shared
// builder, the first would by then have changed.
TEST(GunLockUpdaterFormats, EachCallAnswersItsOwnTextThoughTheBuilderIsShared) {
    const std::string first = GunLockUpdater::FormatTime(75);
    const std::string second = GunLockUpdater::FormatSeconds(7325);
    EXPECT_EQ(first, "1:15");
    EXPECT_EQ(second, "02:02:05");
}

}  // namespace
