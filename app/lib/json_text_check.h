#pragma once
// A quick look at whether a text is JSON, for the start-up's check of every
// JSON file of the pack: no document is built and no token is copied. It
// answers true only for a text the game's JSON reader certainly accepts; a
// text it cannot vouch for (escapes by code point, bytes beyond ASCII, a
// number that may not fit a double, any fault) answers false, and the reader
// itself then decides and words the error.

#include <string_view>

namespace hunt {

[[nodiscard]] bool IsPlainJson(std::string_view text) noexcept;

}  // namespace hunt
