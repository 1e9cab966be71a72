/*
 * Converts a 128-bit hash between two 64-bit halves and 32 hex digits; parsing what ToString wrote
 * gives an equal hash.
 */
#include "engine/bundles/hash128.h"

#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kHexDigits = 32;
constexpr std::size_t kHalfDigits = 16;

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    // The exact length gives each half 16 digits of 4 bits, so no shift below loses a set bit.
    if (text.size() != kHexDigits) return std::nullopt;
    Hash128 hash;
    for (std::size_t i = 0; i < kHexDigits; ++i) {
        const std::optional<int> digit = HexValue(text[i]);
        if (!digit) return std::nullopt;
        std::uint64_t& half = i < kHalfDigits ? hash.high : hash.low;
        // Earlier digits move up as new ones arrive: "a5" makes 0xa, then 0xa5.
        half = (half << 4) | static_cast<std::uint64_t>(*digit);
    }
    return hash;
}

std::string Hash128::ToString() const {
    // One more than the digits, for the terminating zero.
    char text[kHexDigits + 1];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

}  // namespace engine
