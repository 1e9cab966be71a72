#pragma once
// Invariant number and flag parsing, whatever the current culture: the point
// is always the decimal separator. Blanks (space, tab, line breaks) around the
// text are allowed. The Try forms return nullopt; the others throw FormatError
// with the base library's messages.
//
// Integers: an optional sign and decimal digits; no group separators.
// Floats: an optional sign, digits with an optional point and fraction, an
// optional exponent ("1e5", "-2.5E-3", ".5", "5."), or "Infinity" / "NaN"
// (any case). A ',' inside the integer digits is a group separator and is
// ignored ("1,000.5" is 1000.5), as the base library's float parser allows.
// A value beyond the float range reads as infinity, one below it as zero.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

[[nodiscard]] std::optional<int> TryParseInt(std::string_view text) noexcept;
[[nodiscard]] std::optional<std::int64_t> TryParseInt64(std::string_view text) noexcept;
[[nodiscard]] std::optional<float> TryParseFloat(std::string_view text) noexcept;
[[nodiscard]] std::optional<double> TryParseDouble(std::string_view text) noexcept;
// "True" or "False" in any case.
[[nodiscard]] std::optional<bool> TryParseBool(std::string_view text) noexcept;

[[nodiscard]] int ParseInt(std::string_view text);
[[nodiscard]] std::int64_t ParseInt64(std::string_view text);
[[nodiscard]] float ParseFloat(std::string_view text);
[[nodiscard]] double ParseDouble(std::string_view text);
[[nodiscard]] bool ParseBool(std::string_view text);

}  // namespace engine
