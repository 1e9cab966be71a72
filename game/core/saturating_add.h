#pragma once
// Stored counters and balances add with these: a sum past the int range stays
// at the bound instead of wrapping (energy at the maximum plus one would wrap
// to the minimum and then clamp to nothing).

#include <algorithm>
#include <cstdint>
#include <limits>

[[nodiscard]] constexpr int SaturatingAdd(int value, int amount) noexcept {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

[[nodiscard]] constexpr int SaturatingSubtract(int value, int amount) noexcept {
    const std::int64_t difference = static_cast<std::int64_t>(value) - amount;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The size of an amount; the minimum int, whose size has no int, gives the maximum.
[[nodiscard]] constexpr int SaturatingAbs(int amount) noexcept {
    if (amount == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return amount < 0 ? -amount : amount;
}
