#pragma once
// Numbers written as the base library writes them.
//
// Standard formats: a letter and up to two digits of precision. "G" (and "")
// general, "R" round trip, "F" fixed, "N" fixed with groups, "P" percent, "C"
// currency, "D" decimal digits and "X" hexadecimal (both integers only). Any
// other text is a custom pattern: '0' and '#' digit places, the first '.' as the
// decimal point, ',' between digit places for groups or before the point to
// divide by 1000, '%' to multiply by 100, quoted or '\'-escaped literal text.
// Sections (';') and exponents ("0E+0") are not supported and throw.
//
// Rounding is the base library's: a float or double is first taken to 7 or 15
// significant decimal digits, then rounded to the places the format asks for,
// halves away from zero (1.005 -> "1.01" with "F2", 2.5 -> "3" with "F0").
// Integers keep every digit. A result whose digits are all zero has no sign.

#include <string>
#include <string_view>

#include "engine/base/culture.h"
#include "engine/base/number_value.h"

namespace engine {

// A bad standard specifier ("D" of a float, an unknown letter) or an
// unsupported custom pattern throws FormatError.
[[nodiscard]] std::string FormatNumber(NumberValue value, std::string_view format,
                                       const NumberFormat& numbers);
[[nodiscard]] std::string FormatNumber(NumberValue value, std::string_view format);  // current culture

// The default text of a float: the shortest digits that read back to the same
// value ("2.5", "7", "-1", "66", "0.1"). Exponent form when the integer part
// would need more digits than max(those digits, 7 for float, 15 for double), or
// below 10^-4: "1E+07" (float), "1E+15" (double), "1E-05".
[[nodiscard]] std::string ToString(float value);
[[nodiscard]] std::string ToString(float value, const NumberFormat& numbers);
[[nodiscard]] std::string ToString(double value);
[[nodiscard]] std::string ToString(double value, const NumberFormat& numbers);

}  // namespace engine
