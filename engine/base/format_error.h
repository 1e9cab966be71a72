#pragma once
// The error of the base library's formatting and parsing: a pattern that does
// not fit its arguments, a text that is not a number or a date. The game
// catches it where it shows its own fallback text.

#include <stdexcept>
#include <string>

namespace engine {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The base library's own messages, kept so logs read as the game's did.
inline constexpr const char* kBadFormatMessage = "Input string was not in a correct format.";
inline constexpr const char* kBadIndexMessage =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
inline constexpr const char* kBadSpecifierMessage = "Format specifier was invalid.";

}  // namespace engine
