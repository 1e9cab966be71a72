/*
 * Checks the process-wide clock behind DateTime::UtcNow, Now and Today, in virtual and in system
 * mode. Each test holds a ScopedWallClock, which sets a virtual start and a local offset and gives
 * both back at the end, so tests do not affect one another. Time then moves only through Advance,
 * which lets the results be compared exactly.
 */
#include "engine/base/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tests/engine/base/scoped_settings.h"

namespace engine {
namespace {

// Half an hour before midnight, so a local offset of one hour also changes the date.
const DateTime kStart(2024, 3, 5, 23, 30, 0, DateTimeKind::Utc);

TEST(WallClock, VirtualClockMovesOnlyWhenAdvanced) {
    const testing::ScopedWallClock clock(kStart, 60);
    EXPECT_TRUE(WallClock::IsVirtual());
    EXPECT_EQ(DateTime::UtcNow(), kStart);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::UtcNow(), kStart) << "no time passes between reads";
    WallClock::Advance(1.5);
    EXPECT_EQ(DateTime::UtcNow(), kStart.AddMilliseconds(1500));
    WallClock::Advance(-0.5);
    EXPECT_EQ(DateTime::UtcNow(), kStart.AddSeconds(1)) << "a clock may be turned back";
}

TEST(WallClock, FramesOfSixtiethsAddUpWithoutDrift) {
    const testing::ScopedWallClock clock(kStart, 0);
    for (int frame = 0; frame < 60 * 3600; ++frame) {
        // One step is 16.67 ms. If each were cut to 16 ms, the 216,000 steps would add up to 3456
        // s and end 144 s short of the hour, so the fraction has to be carried along.
        WallClock::Advance(1.0 / 60.0);
    }
    EXPECT_EQ(DateTime::UtcNow(), kStart.AddHours(1));
}

TEST(WallClock, LocalTimeUsesTheFixedOffset) {
    const testing::ScopedWallClock clock(kStart, 60);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now, DateTime(2024, 3, 6, 0, 30, 0));
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6)) << "today is the local date";
    EXPECT_DOUBLE_EQ((DateTime::Now() - DateTime::UtcNow()).TotalHours(), 1.0) << "local minus UTC in hours";
    // Minus 330 minutes is minus 5.5 hours, which takes 23:30 UTC to 18:00. The new offset applies
    // at once, without restarting the clock.
    WallClock::SetLocalOffsetMinutes(-330);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 18, 0, 0));
    EXPECT_DOUBLE_EQ(WallClock::LocalOffsetHours(), -5.5);
}

TEST(WallClock, VirtualStartGivenInLocalTimeIsConverted) {
    const testing::ScopedWallClock clock(kStart, 120);
    // The offset of 120 minutes is taken off, so 14:00 local starts the clock at 12:00 UTC.
    WallClock::SetVirtual(DateTime(2024, 3, 5, 14, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 12, 0, 0));
    WallClock::SetVirtual(DateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 14, 0, 0)) << "unspecified is taken as UTC";
}

TEST(WallClock, AdvancingPastTheCalendarStaysAtItsEnd) {
    const testing::ScopedWallClock clock(DateTime::MaxValue.AddDays(-1), 0);
    // One day is left before the end of the calendar. A step this large must stop there and not
    // overflow the time value.
    WallClock::Advance(1e30);
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MaxValue);
    // NaN has no direction to clamp towards, so it is refused.
    EXPECT_THROW(WallClock::Advance(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(WallClock, SystemModeFollowsTheSystemClockAndIgnoresAdvance) {
    const testing::ScopedWallClock clock(kStart, 0);
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsVirtual());
    // A whole day, far beyond the tolerance below, so an advance that took effect would show.
    WallClock::Advance(86400.0);
    const auto systemSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The two clocks are read one after the other and in whole seconds, so a small difference is
    // allowed.
    EXPECT_LE(std::abs(DateTime::UtcNow().ToUnixSeconds() - systemSeconds), 5);
}

}  // namespace
}  // namespace engine
