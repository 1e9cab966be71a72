#pragma once
// Writing and reading date-times with the base library's date patterns.
//
// A one-letter pattern is a standard one: "d" short date, "D" long date, "t"
// short time, "T" long time, "g" short date and time, "G" (and "") the general
// form. Anything longer is custom: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy,
// h hh H HH m mm s ss, f..fffffff F..FFFFFFF, t tt, ':' and '/' as the culture's
// separators, quoted text, '\' before a literal character, '%' before a lone
// specifier. Offsets and eras (z, K, g) are not supported and throw.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/culture.h"
#include "engine/base/date_time.h"

namespace engine {

// A bad pattern throws FormatError.
[[nodiscard]] std::string FormatDateTime(const DateTime& value, std::string_view format,
                                         const DateTimeFormat& dates);

// The whole text must fit the pattern: numeric fields of two letters take
// exactly two digits, "yyyy" four, "yy" years 00..49 are 2000..2049. Fields the
// pattern lacks come from 0001-01-01 00:00:00. Nullopt when the text does not
// fit or names no calendar day; a bad pattern throws FormatError. The result is
// of unspecified kind.
[[nodiscard]] std::optional<DateTime> ParseDateTimeExact(std::string_view text, std::string_view format,
                                                         const DateTimeFormat& dates);

// The culture's general form, read leniently: blanks around it and between
// date and time, one or two digits in any two-digit field, and the time or its
// seconds may be left out (midnight, zero seconds).
[[nodiscard]] std::optional<DateTime> ParseDateTimeGeneral(std::string_view text,
                                                           const DateTimeFormat& dates);

}  // namespace engine
