#pragma once
// Internal to the number writers: custom numeric patterns ("0.00", "#,##0",
// "0.##%", "0,,"), written place by place as the base library writes them.

#include <string>
#include <string_view>

#include "engine/base/culture.h"
#include "engine/base/decimal_digits.h"

namespace engine {

// Rounds `digits` to the pattern's places and writes them through it. An
// unterminated quote, a section (';') or an exponent throws FormatError.
[[nodiscard]] std::string FormatNumberPattern(DecimalDigits digits, std::string_view pattern,
                                              const NumberFormat& numbers);

}  // namespace engine
