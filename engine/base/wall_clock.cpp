/*
 * Supplies the current UTC time and the local offset, either from the system or from values set by
 * the program. One ClockState behind one mutex holds both settings, and they are independent:
 * switching the clock leaves the offset alone and the reverse. In virtual mode time moves only
 * through Advance, counted from the start given to SetVirtual.
 */
#include "engine/base/wall_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    bool isVirtual = false;
    std::int64_t virtualStartTicks = 0;
    // Kept as seconds rather than summed ticks, so thousands of 1/60 s frames
    // do not each lose their fraction of a tick.
    double virtualElapsedSeconds = 0;
    // Empty until first asked for or set, which keeps "not known yet" apart from a true offset of
    // 0.
    std::optional<int> offsetMinutes;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The system clock's own tick length varies by platform, so its count is converted to 100 ns
    // units before the epoch offset is added.
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return kUnixEpochTicks + sinceEpoch.count();
}

int SystemOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC and includes daylight time if in force: 19800 becomes
    // 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

DateTime WallClock::UtcNow() {
    ClockState& state = State();
    std::int64_t startTicks = 0;
    double elapsedTicks = 0;
    {
        // Held just long enough to copy a matching start and elapsed time; the arithmetic needs no
        // lock.
        const std::lock_guard lock(state.mutex);
        if (!state.isVirtual) {
            return DateTime(SystemUtcTicks(), DateTimeKind::Utc);
        }
        startTicks = state.virtualStartTicks;
        elapsedTicks = state.virtualElapsedSeconds * static_cast<double>(kTicksPerSecond);
    }
    // A clock advanced past either end of the calendar stays at that end.
    constexpr auto kSpan = static_cast<double>(kMaxDateTimeTicks);
    // These two exits also keep huge values away from llround, whose result must fit a 64-bit
    // integer.
    if (elapsedTicks >= kSpan) {
        return DateTime(kMaxDateTimeTicks, DateTimeKind::Utc);
    }
    if (elapsedTicks <= -kSpan) {
        return DateTime(0, DateTimeKind::Utc);
    }
    // Rounding happens once, on the total: three frames of 1/60 s give 500,000 ticks, where
    // rounding each frame to 166,667 would give 500,001.
    std::int64_t ticks = startTicks + std::llround(elapsedTicks);
    // Still needed, since a start late in the calendar plus a modest advance can pass the end.
    ticks = ticks < 0 ? 0 : (ticks > kMaxDateTimeTicks ? kMaxDateTimeTicks : ticks);
    return DateTime(ticks, DateTimeKind::Utc);
}

bool WallClock::IsVirtual() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.isVirtual;
}

int WallClock::LocalOffsetMinutes() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    // The system is asked once and the answer kept, so a later daylight change shows only after
    // UseSystemLocalOffset.
    if (!state.offsetMinutes) {
        state.offsetMinutes = SystemOffsetMinutes();
    }
    return *state.offsetMinutes;
}

// A start of any kind but Local is taken as UTC unchanged. Calling this again restarts the elapsed
// time from zero.
void WallClock::SetVirtual(DateTime utcStart) {
    // Converted before taking the lock: the conversion reads the offset.
    const DateTime start = utcStart.Kind() == DateTimeKind::Local ? utcStart.ToUniversalTime() : utcStart;
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.isVirtual = true;
    state.virtualStartTicks = start.Ticks();
    state.virtualElapsedSeconds = 0;
}

// Does nothing while the system clock is in use, though a non-finite value throws in either mode.
// Negative seconds move the virtual clock back.
void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        throw std::invalid_argument("WallClock::Advance needs a finite number of seconds.");
    }
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.isVirtual) {
        state.virtualElapsedSeconds += seconds;
    }
}

// Returning to virtual time takes a new SetVirtual, as Advance is ignored from here on.
void WallClock::UseSystem() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.isVirtual = false;
}

// Applies in both clock modes and replaces any cached system offset; UtcNow does not depend on it.
void WallClock::SetLocalOffsetMinutes(int minutes) {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.offsetMinutes = minutes;
}

// Only clears the value; the next LocalOffsetMinutes call reads the system again.
void WallClock::UseSystemLocalOffset() {
    ClockState& state = State();
    const std::lock_guard lock(state.mutex);
    state.offsetMinutes.reset();
}

}  // namespace engine
