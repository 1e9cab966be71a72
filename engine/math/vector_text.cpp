/*
 * Joins floats into a parenthesised, comma-separated list; no components give "()".
 */
#include "engine/math/vector_text.h"

#include <array>
#include <charconv>
#include <string_view>

namespace engine {

std::string VectorText(std::initializer_list<float> components) {
    std::string text = "(";
    bool first = true;
    for (const float value : components) {
        if (!first) {
            text += ", ";
        }
        first = false;
        // to_chars is locale-independent and rounds from the float's exact binary value.
        std::array<char, 64> buffer{};
        // The longest finite float takes 42 characters here (sign, 39 digits, point, one decimal),
        // so the buffer suffices and the error code goes unchecked.
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
        std::string_view digits(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
        // -0.04 is written "-0.0"; dropping the first character leaves "0.0".
        if (digits == "-0.0") {
            digits.remove_prefix(1);
        }
        text += digits;
    }
    text += ')';
    return text;
}

}  // namespace engine
