/*
 * Takes JSON values one at a time from a text, with `at` as the only state that moves. Each step
 * skips white space, checks the token and advances past it, or answers false. After a false the
 * position may lie inside a value, so the caller should give up on the cursor instead of trying
 * another step. Skip is built on the other steps and so refuses whatever they refuse.
 */
#include "engine/base/json_text_cursor.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

// Past this the skip gives up: the document reader takes such a text.
constexpr int kDeepestSkip = 256;

[[nodiscard]] bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// A decimal of at most 15 digits without an exponent: its digits and the
// power of ten under them are both exact in a double, so one division rounds
// it as a full conversion would. False for any other token.
[[nodiscard]] bool ReadShortDecimal(std::string_view token, double& value) noexcept {
    // Fifteen digits stay below 2^53 and these powers are exact, which the single rounding relies
    // on. For -12.25 the loop gathers 1225 with two digits after the point, and 1225 / 100 gives
    // 12.25 before the sign is applied.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostDigits = 15;
    const bool isNegative = token.front() == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool isAfterPoint = false;
    for (const char c : token.substr(isNegative ? 1 : 0)) {
        if (c == '.') {
            isAfterPoint = true;
            continue;
        }
        // Leading zeros count too, so 0.000000000000001, with 16 digits, goes to the full
        // conversion. The limit also keeps `fraction` inside the table.
        if (!IsDigit(c) || ++count > kMostDigits) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (isAfterPoint) ++fraction;
    }
    value = static_cast<double>(digits) / kPowersOfTen[fraction];
    // Negating the double rather than the integer keeps the sign of -0.0.
    if (isNegative) value = -value;
    return true;
}

}  // namespace

// Integers beyond 2^53 may be rounded to a nearby double here, so callers needing the exact value
// read the field that `kind` names.
double JsonNumber::AsDouble() const noexcept {
    switch (kind) {
        case Kind::Unsigned:
            return static_cast<double>(unsignedValue);
        case Kind::Signed:
            return static_cast<double>(signedValue);
        case Kind::Float:
            break;
    }
    return floatValue;
}

bool JsonTextCursor::Literal(std::string_view word) noexcept {
    SkipSpace();
    // Near the end of the text substr returns a shorter piece, which simply compares unequal. The
    // character after the word is not examined; it is left for the next step.
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

bool JsonTextCursor::Number(JsonNumber& number) noexcept {
    SkipSpace();
    const std::size_t start = at;
    std::size_t end = at;
    // Moves `end` over a run of digits and tells whether there was at least one, which is how "-",
    // "1." and "1e" are refused.
    const auto digits = [&] {
        const std::size_t first = end;
        while (end < text.size() && IsDigit(text[end])) ++end;
        return end > first;
    };
    if (end < text.size() && text[end] == '-') ++end;
    // JSON's integer part: a lone 0 or no leading zero.
    if (end < text.size() && text[end] == '0') {
        // For 012 the token ends after the 0, and the 12 is left for the next step to meet.
        ++end;
    } else if (!digits()) {
        return false;
    }
    bool isInteger = true;
    bool hasExponent = false;
    if (end < text.size() && text[end] == '.') {
        ++end;
        if (!digits()) return false;
        isInteger = false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        ++end;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
        if (!digits()) return false;
        isInteger = false;
        hasExponent = true;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    std::from_chars_result read{};
    if (isInteger && *first == '-') {
        number.kind = JsonNumber::Kind::Signed;
        read = std::from_chars(first, last, number.signedValue);
    } else if (isInteger) {
        number.kind = JsonNumber::Kind::Unsigned;
        read = std::from_chars(first, last, number.unsignedValue);
    } else if (!hasExponent && ReadShortDecimal(text.substr(start, end - start), number.floatValue)) {
        number.kind = JsonNumber::Kind::Float;
        // ReadShortDecimal reports no end pointer, so it is set by hand to pass the common check
        // below.
        read.ptr = last;
    } else {
        // Correctly rounded, as the document reader's own conversion is.
        number.kind = JsonNumber::Kind::Float;
        // A token such as 1e999 sets an error code here and is refused by that same check.
        read = std::from_chars(first, last, number.floatValue);
        if (read.ec == std::errc() && !std::isfinite(number.floatValue)) return false;
    }
    // An integer beyond 64 bits is a double to the document reader: left to it.
    if (read.ec != std::errc() || read.ptr != last) return false;
    // Only success moves past the token; a refused number leaves `at` on its first character,
    // though `number` may already have changed.
    at = end;
    return true;
}

// Without escapes `value` is a view into the text itself; with them it points into `scratch` and
// lasts only until `scratch` is next changed.
bool JsonTextCursor::String(std::string_view& value, std::string& scratch) {
    SkipSpace();
    if (at == text.size() || text[at] != '"') return false;
    const std::size_t start = ++at;
    bool hasEscapes = false;
    for (;; ++at) {
        if (at == text.size()) return false;
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"') break;
        // Raw control characters are not legal in a JSON string, and bytes from 0x80 up are left
        // to the document reader.
        if (c < 0x20 || c >= 0x80) return false;
        if (c == '\\') {
            hasEscapes = true;
            // Stepping over the escaped character keeps \" from ending the string. Which character
            // it is gets checked only in the decoding below.
            ++at;
            if (at == text.size()) return false;
        }
    }
    const std::string_view raw = text.substr(start, at - start);
    ++at;
    if (!hasEscapes) {
        value = raw;
        return true;
    }
    scratch.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            scratch += raw[i];
            continue;
        }
        // The index stays in range because the scan above found a character after each backslash.
        switch (raw[++i]) {
            case '"':
                scratch += '"';
                break;
            case '\\':
                scratch += '\\';
                break;
            case '/':
                scratch += '/';
                break;
            case 'b':
                scratch += '\b';
                break;
            case 'f':
                scratch += '\f';
                break;
            case 'n':
                scratch += '\n';
                break;
            case 'r':
                scratch += '\r';
                break;
            case 't':
                scratch += '\t';
                break;
            default:  // \u and faults
                return false;
        }
    }
    value = scratch;
    return true;
}

// Recursion goes one level deeper per bracket, so the depth limit also bounds the stack used. The
// outermost value is at depth 0.
bool JsonTextCursor::Skip(int depth) {
    if (depth > kDeepestSkip) return false;
    const char next = Peek();
    if (next == '{' || next == '[') {
        const char close = next == '{' ? '}' : ']';
        ++at;
        // Empty containers end here, so the loop can demand a value after each comma: in [1,] the
        // inner Skip meets the closing bracket and answers false.
        if (Take(close)) return true;
        std::string_view key;
        std::string scratch;
        do {
            if (close == '}' && (!String(key, scratch) || !Take(':'))) return false;
            if (!Skip(depth + 1)) return false;
        } while (Take(','));
        return Take(close);
    }
    if (next == '"') {
        std::string_view value;
        std::string scratch;
        return String(value, scratch);
    }
    if (next == 't') return Literal("true");
    if (next == 'f') return Literal("false");
    if (next == 'n') return Literal("null");
    // Whatever is left must be a number; a stray character or the '\0' that Peek gives at the end
    // fails there.
    JsonNumber number;
    return Number(number);
}

}  // namespace engine
