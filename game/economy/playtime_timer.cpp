#include "game/economy/playtime_timer.h"

#include <limits>

#include "engine/base/format.h"

namespace {

constexpr int kHundredthsPerMinute = 6000;
constexpr int kHundredthsPerHour = 360000;
constexpr int kMaxHundredths = std::numeric_limits<int>::max();  // about 5965 hours

// The whole hundredths of a second in t, truncated. NaN and negative times are 0; a
// total beyond the integer's range (a corrupt stored value) stops at its end instead of
// overflowing.
[[nodiscard]] int Hundredths(float t) noexcept {
    if (!(t > 0)) return 0;
    const float hundredths = t * 100.0f;
    if (hundredths >= static_cast<float>(kMaxHundredths)) return kMaxHundredths;
    return static_cast<int>(hundredths);
}

}  // namespace

std::string PlaytimeTimer::FormatTimeWithLetter(float t) {
    const int c = Hundredths(t);
    return engine::Format("{0:00}H {1:00}M", c / kHundredthsPerHour,
                          (c % kHundredthsPerHour) / kHundredthsPerMinute);
}
