/*
 * Does calendar arithmetic on a single count of ticks, from which every date and time field is
 * worked out on request. DateToTicks turns a calendar day into ticks and Parts goes the other way,
 * both using the cumulative month tables. The fractional Add methods round to whole ticks and then
 * go through AddTicks, which holds the range check. Conversions between UTC and local time go
 * through Clamped instead and so do not throw. The current time comes from WallClock, and text is
 * handed to the date-time format functions together with a culture's names and patterns.
 */
#include "engine/base/date_time.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/base/culture.h"
#include "engine/base/date_time_format.h"
#include "engine/base/format_error.h"
#include "engine/base/wall_clock.h"

namespace engine {
namespace {

constexpr const char* kOutOfRangeMessage =
    "The added or subtracted value results in an un-representable DateTime.";

// Days before each month, for common and leap years.
constexpr std::array<int, 13> kDaysToMonth365{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// The thirteenth entry, the length of the year, lets DaysInMonth measure December and ends the
// month search in Parts.
constexpr std::array<int, 13> kDaysToMonth366{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Whole days in the Gregorian cycles the calendar repeats on.
constexpr std::int64_t kDaysPer400Years = 146'097;
// 100 * 365 days plus 24 leap days. Four of these make 146,096, one day short of the 400-year
// cycle, which is why Parts has to cap its century count.
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;
constexpr std::int64_t kDaysPerYear = 365;

constexpr bool IsLeap(int year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const std::array<int, 13>& DaysToMonth(int year) noexcept {
    return IsLeap(year) ? kDaysToMonth366 : kDaysToMonth365;
}

std::int64_t DateToTicks(int year, int month, int day) {
    // The order matters: year and month are checked before DaysInMonth, which would throw a
    // different message for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    // Counts the complete years before this one, with their leap days. For 2000-03-01, y is 1999:
    // 729,635 + 499 - 19 + 4 = 730,119 days, and 60 more for January and February give 730,179.
    const std::int64_t y = year - 1;
    const std::int64_t days =
        y * kDaysPerYear + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
    return days * kTicksPerDay;
}

// An amount of some unit as whole ticks, halves away from zero.
std::int64_t RoundedTicks(double value, std::int64_t ticksPerUnit) {
    const double exact = value * static_cast<double>(ticksPerUnit);
    // Also rejects not-a-number; every amount that can land in the calendar fits.
    if (!(std::fabs(exact) <= static_cast<double>(kMaxDateTimeTicks))) {
        throw std::out_of_range(kOutOfRangeMessage);
    }
    // The check above keeps the value well inside the 64-bit range, where this cast is defined.
    // The exact calendar limit is left to AddTicks.
    return static_cast<std::int64_t>(std::round(exact));
}

// No date is passed in, so the offset is the one WallClock reports at the call, whatever value is
// being converted.
std::int64_t LocalOffsetTicks() {
    return WallClock::LocalOffsetMinutes() * kTicksPerMinute;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind(kind) {
    // Hour 24 and second 60 are refused, so the time part stays below one day and cannot carry a
    // valid date past the end of the calendar.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    ticks = DateToTicks(year, month, day) + hour * kTicksPerHour + minute * kTicksPerMinute +
            second * kTicksPerSecond;
}

DateTime DateTime::Now() {
    return WallClock::UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Both limits are in whole seconds, from -62,135,596,800 to 253,402,300,799. Testing against
    // them first keeps the multiplication below from overflowing.
    constexpr std::int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t kMaxSeconds = (kMaxDateTimeTicks - kUnixEpochTicks) / kTicksPerSecond;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        throw std::out_of_range(kOutOfRangeMessage);
    }
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // The sum is never formed before the test, so even an extreme `value` cannot overflow; both
    // bounds are representable because `ticks` lies within 0..kMaxDateTimeTicks.
    if (value > kMaxDateTimeTicks - ticks || value < -ticks) {
        throw std::out_of_range(kOutOfRangeMessage);
    }
    return DateTime(ticks + value, kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(RoundedTicks(milliseconds, kTicksPerMillisecond));
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundedTicks(seconds, kTicksPerSecond));
}

DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(RoundedTicks(minutes, kTicksPerMinute));
}

DateTime DateTime::AddHours(double hours) const {
    return AddTicks(RoundedTicks(hours, kTicksPerHour));
}

DateTime DateTime::AddDays(double days) const {
    return AddTicks(RoundedTicks(days, kTicksPerDay));
}

DateTime::DateParts DateTime::Parts() const noexcept {
    // Peel off 400-, 100-, 4- and 1-year cycles; the last year of a 100- or
    // 4-year cycle is the one that may hold the extra day.
    std::int64_t n = ticks / kTicksPerDay;
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // Day 146,096, the last of a 400-year cycle, divides to 4 centuries. Capped at 3, it leaves
    // 36,524 days, which resolve further down to 31 December of year 400 rather than to a day in
    // year 401.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / kDaysPerYear;
    // The same for a leap year's last day: day 1,460 divides to 4 years, and the cap leaves day
    // 365 of year 4, its 31 December.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * kDaysPerYear;

    DateParts parts;
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const auto& daysToMonth = DaysToMonth(parts.year);
    const int dayOfYear = static_cast<int>(n);
    int month = 1;
    // Looks for the first month that ends after the zero-based day. Day 59 of a leap year passes
    // 31 and stops at 60, giving month 2 and day 59 - 31 + 1 = 29.
    while (daysToMonth[month] <= dayOfYear) {
        ++month;
    }
    parts.month = month;
    parts.day = dayOfYear - daysToMonth[month - 1] + 1;
    return parts;
}

int DateTime::Year() const noexcept {
    return Parts().year;
}

int DateTime::Month() const noexcept {
    return Parts().month;
}

int DateTime::Day() const noexcept {
    return Parts().day;
}

int DateTime::DayOfYear() const noexcept {
    const DateParts parts = Parts();
    return DaysToMonth(parts.year)[parts.month - 1] + parts.day;
}

engine::DayOfWeek DateTime::DayOfWeek() const noexcept {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / kTicksPerDay + 1) % 7);
}

int DateTime::Hour() const noexcept {
    // Ticks are never negative, so here and in the methods below the remainder is a valid field as
    // it stands.
    return static_cast<int>(ticks / kTicksPerHour % 24);
}

int DateTime::Minute() const noexcept {
    return static_cast<int>(ticks / kTicksPerMinute % 60);
}

int DateTime::Second() const noexcept {
    return static_cast<int>(ticks / kTicksPerSecond % 60);
}

int DateTime::Millisecond() const noexcept {
    return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const noexcept {
    // Rounding down to midnight stays in range; Clamped serves here as a way to build the value
    // without the throwing constructor.
    return Clamped(ticks - ticks % kTicksPerDay, kind);
}

TimeSpan DateTime::TimeOfDay() const noexcept {
    return TimeSpan(ticks % kTicksPerDay);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw std::out_of_range("Year must be between 1 and 9999.");
    }
    return IsLeap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("Month must be between one and twelve.");
    }
    // Only the month is checked, as it indexes the table; the year goes into the leap rule as
    // given. February 2024 is 60 - 31 = 29 days.
    const auto& daysToMonth = DaysToMonth(year);
    return daysToMonth[month] - daysToMonth[month - 1];
}

DateTime DateTime::ToUniversalTime() const noexcept {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    return Clamped(ticks - LocalOffsetTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const noexcept {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    return Clamped(ticks + LocalOffsetTicks(), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const noexcept {
    // Half a second before the epoch gives 0, not -1.
    return (ToUniversalTime().ticks - kUnixEpochTicks) / kTicksPerSecond;
}

std::string DateTime::ToString() const {
    // The temporary shared pointer lives until the whole expression ends, so `dates` stays valid
    // even if another thread replaces the culture meanwhile. The parsing overloads rely on the
    // same.
    return ToString("G", CurrentCulture()->dates);
}

std::string DateTime::ToString(std::string_view format) const {
    return ToString(format, CurrentCulture()->dates);
}

std::string DateTime::ToString(std::string_view format, const DateTimeFormat& dates) const {
    return FormatDateTime(*this, format, dates);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    return ParseDateTimeExact(text, format, InvariantCulture().dates);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return TryParse(text, CurrentCulture()->dates);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, const DateTimeFormat& dates) {
    return ParseDateTimeGeneral(text, dates);
}

DateTime DateTime::Parse(std::string_view text) {
    return Parse(text, CurrentCulture()->dates);
}

DateTime DateTime::Parse(std::string_view text, const DateTimeFormat& dates) {
    // Shares its parser with TryParse, so both accept the same texts and differ only in how they
    // report failure.
    if (auto parsed = ParseDateTimeGeneral(text, dates)) {
        return *parsed;
    }
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

DateTime DateTime::Clamped(std::int64_t ticks, DateTimeKind kind) noexcept {
    // Starts from the default value and sets the fields directly, because the public constructor
    // throws on the very tick counts this has to accept.
    DateTime result;
    result.ticks = ticks < 0 ? 0 : (ticks > kMaxDateTimeTicks ? kMaxDateTimeTicks : ticks);
    result.kind = kind;
    return result;
}

}  // namespace engine
