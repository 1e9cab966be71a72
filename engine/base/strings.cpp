/*
 * Implements the text helpers on bytes, without any locale. Functions that build text return new
 * strings, while Trim returns a view into its argument. Case functions go through the two ASCII
 * folding helpers, and the character count and prefix functions step through text with
 * Utf8CharacterLength, so they agree on where a character ends.
 */
#include "engine/base/strings.h"

#include <stdexcept>

namespace engine {
namespace {

bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Bytes above 0x7F fall outside the tested range whether char is signed or not, so UTF-8 sequences
// pass through unchanged.
char LowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    // The view points at the parameter, which lives through the call; the pieces returned are
    // copies.
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // find returns its start position for an empty separator, so the loop below would never
    // advance.
    if (separator.empty()) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            break;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // Adds what follows the last separator. When the text ends in one, start equals the size and
    // substr gives the final empty piece, so n separators yield n + 1 pieces.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Undoes Split when given the same separator. No parts give an empty string.
std::string Join(std::string_view separator, std::span<const std::string> parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

std::string_view Trim(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = UpperAscii(c);
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    // Folding never changes a byte count, so texts of different sizes cannot be equal.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) noexcept {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) noexcept {
    return text.ends_with(suffix);
}

// An empty part is found at position 0, so it is contained in every text, the empty one included.
bool Contains(std::string_view text, std::string_view part) noexcept {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every step without moving start, and the loop would not end.
    if (from.empty()) {
        throw std::invalid_argument("String cannot be of zero length.");
    }
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) {
            break;
        }
        out.append(text.substr(start, at - start));
        out.append(to);
        // Continues in the source after the match, and matches do not overlap: "aaa" with "aa"
        // replaced by "b" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Tested from the highest down because each bound is only a lower limit. A continuation byte
    // (0x80 to 0xBF) as lead falls to 1.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    // Stops at the end of the text or at a byte not of the form 10xxxxxx: E2 82 followed by 'a'
    // gives 2, although E2 announces 3.
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

std::size_t Utf8CharacterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    // The length is at least 1, so the walk always ends.
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) ++count;
    return count;
}

// The result falls on a character boundary, so cutting there splits no sequence: for 'a' followed
// by C3 A9, two characters take 3 bytes.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t characters) noexcept {
    std::size_t at = 0;
    for (; characters > 0 && at < text.size(); --characters) at += Utf8CharacterLength(text, at);
    return at;
}

}  // namespace engine
