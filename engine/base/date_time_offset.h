#pragma once
// A clock time with its distance from UTC: the instant is the clock time less
// the offset. As in the base library, two values compare by their instants.

#include <compare>
#include <cstdint>
#include <stdexcept>

#include "engine/base/date_time.h"
#include "engine/base/time_span.h"

namespace engine {

class DateTimeOffset {
public:
    constexpr DateTimeOffset() noexcept = default;  // MinValue, offset zero
    // The offset is whole minutes within 14 hours either way, and the instant
    // must lie in the calendar; anything else throws std::out_of_range.
    DateTimeOffset(DateTime clockTime, TimeSpan offset)
        : clockTicks(clockTime.Ticks()), offsetTicks(offset.Ticks()) {
        if (offsetTicks % kTicksPerMinute != 0)
            throw std::out_of_range("Offset must be specified in whole minutes.");
        if (offsetTicks > 14 * kTicksPerHour || offsetTicks < -14 * kTicksPerHour) {
            throw std::out_of_range("Offset must be within plus or minus 14 hours.");
        }
        const std::int64_t utc = clockTicks - offsetTicks;
        if (utc < 0 || utc > kMaxDateTimeTicks) {
            throw std::out_of_range(
                "The UTC date and time that results from applying the offset is out of range.");
        }
    }

    // Offset zero; seconds outside the calendar throw std::out_of_range.
    [[nodiscard]] static DateTimeOffset FromUnixSeconds(std::int64_t seconds) {
        return DateTimeOffset(DateTime::FromUnixSeconds(seconds), TimeSpan{});
    }

    [[nodiscard]] DateTime ClockDateTime() const { return DateTime(clockTicks); }  // unspecified kind
    [[nodiscard]] DateTime UtcDateTime() const {
        return DateTime(clockTicks - offsetTicks, DateTimeKind::Utc);
    }
    [[nodiscard]] TimeSpan Offset() const noexcept { return TimeSpan(offsetTicks); }
    // Whole seconds since 1970-01-01 00:00:00 UTC of the instant, the
    // remainder dropped (toward zero).
    [[nodiscard]] std::int64_t ToUnixSeconds() const noexcept {
        return (clockTicks - offsetTicks - kUnixEpochTicks) / kTicksPerSecond;
    }

    [[nodiscard]] bool operator==(const DateTimeOffset& other) const noexcept {
        return clockTicks - offsetTicks == other.clockTicks - other.offsetTicks;
    }
    [[nodiscard]] std::strong_ordering operator<=>(const DateTimeOffset& other) const noexcept {
        return clockTicks - offsetTicks <=> other.clockTicks - other.offsetTicks;
    }

private:
    std::int64_t clockTicks = 0;
    std::int64_t offsetTicks = 0;
};

}  // namespace engine
