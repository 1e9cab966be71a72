#pragma once
// Internal to the number writers: a number as its decimal digits, and the
// base library's rounding of them.

#include <string>

#include "engine/base/culture.h"
#include "engine/base/number_value.h"

namespace engine {

// value = 0.d1d2d3... x 10^scale. No leading or trailing zeros; zero has no
// digits, scale 0 and no sign.
struct DecimalDigits {
    std::string digits;
    int scale = 0;
    bool isNegative = false;

    [[nodiscard]] bool IsZero() const noexcept { return digits.empty(); }
};

// Every digit of an integer. A float or double taken to 7 or 15 significant
// digits: what every format but the round trip starts from.
[[nodiscard]] DecimalDigits PrecisionDigits(const NumberValue& value);
// The fewest digits that read back as the same float or double.
[[nodiscard]] DecimalDigits ShortestDigits(const NumberValue& value);
// 7 for a float, 15 otherwise.
[[nodiscard]] int SignificantDigitsOf(const NumberValue& value) noexcept;

// Keeps `count` digits from the first one, rounding halves away from zero.
void RoundDigits(DecimalDigits& d, int count);

// The negative sign, or nothing when the digits are all zero.
[[nodiscard]] std::string SignText(const DecimalDigits& d, const NumberFormat& numbers);

}  // namespace engine
