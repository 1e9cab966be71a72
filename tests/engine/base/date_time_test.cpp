/*
 * Checks date and span arithmetic against hand-worked values and, for the calendar as a whole,
 * against a day-by-day count. Dates and spans both come down to a count of ticks, so the tests go
 * from parts to ticks and back. Equality of dates ignores their kind, which is why kinds get
 * checks of their own. The tests of local time and of text first set up a scoped clock or culture,
 * and the expectations after it hold only while that object lives.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "engine/base/time_span.h"
#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

TEST(TimeSpan, PartsTruncateTowardZeroAndTotalsAreFractional) {
    const TimeSpan span = TimeSpan::FromHours(-36.25);  // -1 day, -12 h, -15 min
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -12);
    EXPECT_EQ(span.Minutes(), -15);
    EXPECT_DOUBLE_EQ(span.TotalDays(), -36.25 / 24);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // 1.23456789 s is 12,345,678.9 ticks; cutting off the fraction would end in 678. The negative
    // case below rounds away from zero in the same way.
    EXPECT_EQ(TimeSpan::FromSeconds(1.23456789).Ticks(), 12'345'679) << "to the nearest tick";
    EXPECT_EQ(TimeSpan::FromSeconds(-1.23456789).Ticks(), -12'345'679);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(0.5).TotalHours(), 12.0);
    // Parts beyond their usual range carry over: 25 h 61 min 59 s is 26 h 1 min 59 s, so one day
    // and two hours. The DateTime constructor refuses such parts instead.
    EXPECT_EQ(TimeSpan(25, 61, 59).Days(), 1);
    EXPECT_EQ(TimeSpan(25, 61, 59).Hours(), 2);
    // 1e20 days is about 8.64e31 ticks, far past the 9.2e18 that 64 bits hold, so the conversion
    // has to check the range before it casts.
    EXPECT_THROW((void)TimeSpan::FromDays(1e20), std::out_of_range);
}

TEST(DateTime, LeapYears) {
    struct Case {
        int year;
        bool isLeap;
    };
    // 2000 is divisible by 400 and leaps; 1900 and 2100 are divisible by 100 but not by 400 and do
    // not. Year 4 is the first leap year of a calendar that starts at year 1.
    const Case cases[] = {{2024, true}, {2023, false}, {2000, true}, {1900, false}, {2100, false}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.isLeap);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.isLeap ? 29 : 28);
    }
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
}

TEST(DateTime, PartsOfKnownDates) {
    struct Case {
        const char* name;
        DateTime date;
        std::int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // Ticks count from the first day of year 1, which is 0. The day of the year starts at 1: 5
    // March 2024 is 31 + 29 + 5 = 65, one more than in a common year.
    const Case cases[] = {
        {"first day", DateTime(1, 1, 1), 0, DayOfWeek::Monday, 1},
        {"unix epoch", DateTime(1970, 1, 1), kUnixEpochTicks, DayOfWeek::Thursday, 1},
        {"millennium", DateTime(2000, 1, 1), 630'822'816'000'000'000, DayOfWeek::Saturday, 1},
        {"after a leap day", DateTime(2024, 3, 5), 638'451'936'000'000'000, DayOfWeek::Tuesday, 65},
        {"last day of a leap year", DateTime(2024, 12, 31), 638'712'000'000'000'000, DayOfWeek::Tuesday, 366},
        {"last day of a common year", DateTime(2023, 12, 31), 638'395'776'000'000'000, DayOfWeek::Sunday,
         365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.date.Ticks(), c.ticks);
        EXPECT_EQ(c.date.DayOfWeek(), c.weekday);
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
    }
    const DateTime t(2021, 3, 7, 14, 5, 9);
    EXPECT_EQ(t.Year(), 2021);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 7);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Date(), DateTime(2021, 3, 7));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(14, 5, 9));
    EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue.Date(), DateTime(9999, 12, 31));
}

// Oracle: walking every day of the calendar with a hand-kept y/m/d counter.
TEST(DateTime, EveryDayOfTheCalendarDecodes) {
    // This counter starts on the date that tick 0 stands for and must advance exactly once for
    // each step of the loop.
    int year = 1;
    int month = 1;
    int day = 1;
    int weekday = static_cast<int>(DayOfWeek::Monday);
    for (std::int64_t ticks = 0; ticks <= kMaxDateTimeTicks; ticks += kTicksPerDay) {
        const DateTime date(ticks);
        // An ASSERT ends the test at the first wrong day; otherwise one slip would be reported
        // again for the millions of days after it.
        ASSERT_EQ(date.Year(), year) << ticks;
        ASSERT_EQ(date.Month(), month) << year;
        ASSERT_EQ(date.Day(), day) << year << "-" << month;
        ASSERT_EQ(static_cast<int>(date.DayOfWeek()), weekday) << year << "-" << month << "-" << day;
        // Wrapping at 7 relies on the DayOfWeek values being 0 to 6 in week order.
        weekday = (weekday + 1) % 7;
        // Month lengths come from DaysInMonth, so a wrong length there shows up here as a mismatch
        // on the following day.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The last pass checks 31 December 9999 and then moves the counter on to 1 January 10000, so
    // this value shows that the walk reached the calendar's end.
    EXPECT_EQ(year, 10000);
}

TEST(DateTime, Arithmetic) {
    struct Case {
        const char* name;
        DateTime actual;
        DateTime expected;
    };
    const Case cases[] = {
        {"into a leap day", DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
        {"over a common February", DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1)},
        {"over midnight of new year", DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1)},
        {"negative hours", DateTime(2024, 1, 1).AddHours(-1), DateTime(2023, 12, 31, 23, 0, 0)},
        {"fractional days", DateTime(2024, 1, 1).AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0)},
        {"minutes", DateTime(2024, 1, 1).AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0)},
        {"midnight plus one day", DateTime(2024, 3, 5, 14, 5, 9).Date().AddDays(1), DateTime(2024, 3, 6)},
        {"plus a span", DateTime(2024, 1, 1) + TimeSpan(1, 2, 3), DateTime(2024, 1, 1, 1, 2, 3)},
        {"ticks", DateTime(2024, 1, 1).AddTicks(kTicksPerSecond), DateTime(2024, 1, 1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Arithmetic that leaves the calendar throws, while the conversions between local time and UTC
    // clamp to its ends.
    EXPECT_THROW((void)DateTime::MaxValue.AddDays(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue.AddSeconds(-1), std::out_of_range);
}

TEST(DateTime, DifferencesAndComparisons) {
    const TimeSpan span = DateTime(2024, 3, 5, 12, 0, 0) - DateTime(2024, 3, 1);
    EXPECT_EQ(span.Days(), 4);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 108.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 4.5);
    // The difference is -47 h, that is -1 day and -23 h. Rounding down would give -2 days and +1
    // h.
    const TimeSpan backwards = DateTime(2024, 3, 1) - DateTime(2024, 3, 2, 23, 0, 0);
    EXPECT_EQ(backwards.Days(), -1) << "whole days truncate toward zero";
    EXPECT_EQ(backwards.Hours(), -23);
    EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 2));
    // As in the base library, the kind plays no part in comparing.
    EXPECT_EQ(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, EpochSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    // The last second that a signed 32-bit count can hold. The kind is given as UTC because an
    // unspecified date would first be shifted by the local offset.
    const DateTime utc(2038, 1, 19, 3, 14, 7, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUnixSeconds(), 2'147'483'647);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).AddMilliseconds(900).ToUnixSeconds(), 1)
        << "the remainder is dropped";
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(-500).ToUnixSeconds(), 0)
        << "dropped toward zero before 1970 too";
}

TEST(DateTime, LocalAndUniversal) {
    // The second argument is the local offset in minutes, 120 for two hours ahead of UTC. With it
    // fixed, the results below do not depend on the machine's time zone.
    const testing::ScopedWallClock clock(DateTime(2024, 3, 5, 12, 0, 0, DateTimeKind::Utc), 120);
    const DateTime utc(2024, 3, 5, 23, 30, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    // 23:30 plus two hours crosses midnight into 6 March. The expected date has no kind, so this
    // compares the clock reading alone and the next line checks the kind.
    EXPECT_EQ(local, DateTime(2024, 3, 6, 1, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local) << "already local";
    EXPECT_EQ(utc.ToUniversalTime(), utc) << "already UTC";
    // Unspecified counts as local going to UTC, as UTC going to local.
    const DateTime unspecified(2024, 3, 5, 12, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 3, 5, 14, 0, 0));
    // The epoch count goes through UTC, so noon without a kind counts as 10:00 UTC.
    EXPECT_EQ(unspecified.ToUnixSeconds(), DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc).ToUnixSeconds());
    // Two hours before the first moment, or after the last, lies outside the calendar, so the
    // conversion stays at the limit instead of throwing.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue) << "clamped at the calendar's start";
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(), DateTime::MaxValue) << "clamped at the calendar's end";
}

TEST(DateTime, TextRoundTripInTheCurrentCulture) {
    // These are whole seconds because the text shows nothing finer; a fraction would be lost on
    // the way through ToString and Parse.
    const DateTime dates[] = {DateTime::MinValue, DateTime(2021, 3, 7, 14, 5, 9),
                              DateTime(1999, 12, 31, 23, 59, 59), DateTime(9999, 12, 31, 23, 59, 59)};
    EXPECT_EQ(DateTime::MinValue.ToString(), "01/01/0001 00:00:00");
    for (const DateTime& date : dates) {
        SCOPED_TRACE(date.ToString());
        EXPECT_EQ(DateTime::Parse(date.ToString()), date);
    }
    // From here on ToString writes, and Parse reads, the day before the month with dots between.
    // Both must follow the same culture, or 07.03 could come back as 3 July.
    const testing::ScopedCulture comma(testing::CommaCulture());
    EXPECT_EQ(DateTime(2021, 3, 7, 14, 5, 9).ToString(), "07.03.2021 14:05:09");
    for (const DateTime& date : dates) {
        SCOPED_TRACE(date.ToString());
        EXPECT_EQ(DateTime::Parse(date.ToString()), date);
    }
}

}  // namespace
}  // namespace engine
