#pragma once
// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00
// (proleptic Gregorian), tagged with what it is measured against. As in the
// base library, comparisons and differences look at the ticks only: a local
// and a UTC value with equal ticks compare equal.

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/time_span.h"

namespace engine {

struct DateTimeFormat;

inline constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;      // 1970-01-01 00:00:00

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:                                       // construction
    constexpr DateTime() noexcept = default;  // MinValue, unspecified
    // A tick count outside MinValue..MaxValue, or a day that is not in the
    // calendar, is a programmer error and throws std::out_of_range.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;

    // Read the engine's wall clock (system or virtual).
    [[nodiscard]] static DateTime Now();     // local
    [[nodiscard]] static DateTime UtcNow();  // UTC
    [[nodiscard]] static DateTime Today();   // local, at midnight

    [[nodiscard]] static DateTime FromUnixSeconds(std::int64_t seconds);  // UTC

public:  // arithmetic; results beyond MinValue..MaxValue throw std::out_of_range
    [[nodiscard]] DateTime AddTicks(std::int64_t value) const;
    // Fractional amounts are rounded to the nearest tick.
    [[nodiscard]] DateTime AddMilliseconds(double milliseconds) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddDays(double days) const;
    [[nodiscard]] DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    [[nodiscard]] DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    [[nodiscard]] TimeSpan operator-(const DateTime& other) const noexcept {
        return TimeSpan(ticks - other.ticks);
    }
    [[nodiscard]] bool operator==(const DateTime& other) const noexcept { return ticks == other.ticks; }
    [[nodiscard]] std::strong_ordering operator<=>(const DateTime& other) const noexcept {
        return ticks <=> other.ticks;
    }

public:  // parts
    [[nodiscard]] std::int64_t Ticks() const noexcept { return ticks; }
    [[nodiscard]] DateTimeKind Kind() const noexcept { return kind; }
    [[nodiscard]] int Year() const noexcept;
    [[nodiscard]] int Month() const noexcept;
    [[nodiscard]] int Day() const noexcept;
    [[nodiscard]] int DayOfYear() const noexcept;  // 1 on 1 January
    [[nodiscard]] engine::DayOfWeek DayOfWeek() const noexcept;
    [[nodiscard]] int Hour() const noexcept;
    [[nodiscard]] int Minute() const noexcept;
    [[nodiscard]] int Second() const noexcept;
    [[nodiscard]] int Millisecond() const noexcept;
    [[nodiscard]] DateTime Date() const noexcept;  // the same day at midnight, same kind
    [[nodiscard]] TimeSpan TimeOfDay() const noexcept;

    [[nodiscard]] static bool IsLeapYear(int year);
    [[nodiscard]] static int DaysInMonth(int year, int month);

public:  // conversions
    // An unspecified value counts as local for ToUniversalTime and as UTC for
    // ToLocalTime. Results beyond the calendar are clamped to MinValue/MaxValue.
    [[nodiscard]] DateTime ToUniversalTime() const noexcept;
    [[nodiscard]] DateTime ToLocalTime() const noexcept;
    // Whole seconds since 1970-01-01 00:00:00 UTC of the UTC instant, the
    // remainder dropped (toward zero).
    [[nodiscard]] std::int64_t ToUnixSeconds() const noexcept;

public:  // text
    // The current culture's general form ("MM/dd/yyyy HH:mm:ss" when invariant).
    [[nodiscard]] std::string ToString() const;
    // A standard ("d", "D", "t", "T", "g", "G") or custom ("dd.MM.yyy") pattern;
    // a bad pattern throws FormatError.
    [[nodiscard]] std::string ToString(std::string_view format) const;
    [[nodiscard]] std::string ToString(std::string_view format, const DateTimeFormat& dates) const;

    // Exactly the pattern, invariant names and separators; nullopt when the text
    // does not fit or names no calendar day.
    [[nodiscard]] static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    // The current culture's general form, leniently: surrounding blanks, one- or
    // two-digit fields, the time or its seconds may be left out.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text, const DateTimeFormat& dates);
    // As TryParse; a text that does not parse throws FormatError.
    [[nodiscard]] static DateTime Parse(std::string_view text);
    [[nodiscard]] static DateTime Parse(std::string_view text, const DateTimeFormat& dates);

private:
    struct DateParts {
        int year = 1;
        int month = 1;
        int day = 1;
    };
    [[nodiscard]] DateParts Parts() const noexcept;
    [[nodiscard]] static DateTime Clamped(std::int64_t ticks, DateTimeKind kind) noexcept;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

constexpr DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > kMaxDateTimeTicks) {
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{kMaxDateTimeTicks};

}  // namespace engine
