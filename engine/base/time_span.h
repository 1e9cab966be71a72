/*
 * Represents a duration as one signed 64-bit tick count, which all operations read or build anew.
 * The factories pass through FromUnits, which checks the range and rounds; the part getters divide
 * and take remainders in integers, and the totals divide in double. Values are immutable apart
 * from assignment, and everything is constexpr, so durations can be compile-time constants.
 */
#pragma once
// A signed length of time in ticks of 100 ns, the base library's unit. Parts
// (Days, Hours, ...) are truncated toward zero; totals are fractional.

#include <compare>
#include <cstdint>
#include <stdexcept>

namespace engine {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The constants below are 64-bit because the products need it: an hour is 36,000,000,000 ticks,
// beyond 32 bits.
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

class TimeSpan {
public:  // construction
    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks(ticks) {}
    // Parts need not be in their usual range, as they are simply summed: (0, 90, 0) is an hour and
    // a half. The 64-bit constants make each product 64-bit as well.
    constexpr TimeSpan(int hours, int minutes, int seconds) noexcept
        : ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    // Rounded to the nearest tick, halves away from zero. Not-a-number or a
    // length beyond the tick range is a programmer error and throws.
    [[nodiscard]] static constexpr TimeSpan FromDays(double days) { return FromUnits(days, kTicksPerDay); }
    // Fractions are kept: 1.5 hours becomes 54,000,000,000 ticks.
    [[nodiscard]] static constexpr TimeSpan FromHours(double hours) {
        return FromUnits(hours, kTicksPerHour);
    }
    [[nodiscard]] static constexpr TimeSpan FromMinutes(double minutes) {
        return FromUnits(minutes, kTicksPerMinute);
    }
    [[nodiscard]] static constexpr TimeSpan FromSeconds(double seconds) {
        return FromUnits(seconds, kTicksPerSecond);
    }
    [[nodiscard]] static constexpr TimeSpan FromMilliseconds(double milliseconds) {
        return FromUnits(milliseconds, kTicksPerMillisecond);
    }

public:  // queries
    [[nodiscard]] constexpr std::int64_t Ticks() const noexcept { return ticks; }
    // The cast cannot lose anything: the full tick range is under 10.7 million days.
    [[nodiscard]] constexpr int Days() const noexcept { return static_cast<int>(ticks / kTicksPerDay); }
    // The remainder drops whole days. Division and remainder both truncate toward zero, so each
    // nonzero part carries the sign of the whole: -90 minutes gives Hours -1 and Minutes -30, not
    // -2 and 30.
    [[nodiscard]] constexpr int Hours() const noexcept {
        return static_cast<int>(ticks / kTicksPerHour % 24);
    }
    [[nodiscard]] constexpr int Minutes() const noexcept {
        return static_cast<int>(ticks / kTicksPerMinute % 60);
    }
    [[nodiscard]] constexpr int Seconds() const noexcept {
        return static_cast<int>(ticks / kTicksPerSecond % 60);
    }
    [[nodiscard]] constexpr int Milliseconds() const noexcept {
        return static_cast<int>(ticks / kTicksPerMillisecond % 1000);
    }
    // The whole length in one unit, unlike Days: 36 hours give 1.5 here and 1 there.
    [[nodiscard]] constexpr double TotalDays() const noexcept { return Total(kTicksPerDay); }
    [[nodiscard]] constexpr double TotalHours() const noexcept { return Total(kTicksPerHour); }
    [[nodiscard]] constexpr double TotalMinutes() const noexcept { return Total(kTicksPerMinute); }
    [[nodiscard]] constexpr double TotalSeconds() const noexcept { return Total(kTicksPerSecond); }
    [[nodiscard]] constexpr double TotalMilliseconds() const noexcept { return Total(kTicksPerMillisecond); }

public:  // arithmetic
    [[nodiscard]] constexpr TimeSpan operator-() const noexcept { return TimeSpan(-ticks); }
    [[nodiscard]] friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) noexcept {
        return TimeSpan(a.ticks + b.ticks);
    }
    [[nodiscard]] friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) noexcept {
        return TimeSpan(a.ticks - b.ticks);
    }
    // Compares the tick counts, the only member. Defaulting this operator also supplies ==.
    [[nodiscard]] friend constexpr auto operator<=>(TimeSpan, TimeSpan) noexcept = default;

private:
    // A double holds integers exactly up to 2^53, so beyond roughly 28 years of ticks the last
    // digits of a total may be rounded.
    [[nodiscard]] constexpr double Total(std::int64_t unit) const noexcept {
        return static_cast<double>(ticks) / static_cast<double>(unit);
    }
    [[nodiscard]] static constexpr TimeSpan FromUnits(double value, std::int64_t unit) {
        const double exact = value * static_cast<double>(unit);
        // 2^63 as a double; the comparison also rejects not-a-number.
        constexpr double kLimit = 9223372036854775808.0;
        // Must come before the cast below, which is undefined for a double that does not fit. Both
        // bounds are excluded. In a constant expression the throw becomes a compile error.
        if (!(exact > -kLimit && exact < kLimit)) {
            throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
        }
        // The cast truncates toward zero, so half a tick is added away from zero first: 2.5
        // becomes 3.0 and gives 3, -2.5 gives -3, and 2.4 becomes 2.9 and gives 2.
        const double rounded = exact >= 0 ? exact + 0.5 : exact - 0.5;
        return TimeSpan(static_cast<std::int64_t>(rounded));
    }

    std::int64_t ticks = 0;
};

}  // namespace engine
