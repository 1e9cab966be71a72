/*
 * Shortens, edits, wraps and decodes text, building a new string and leaving the input untouched.
 * ShortenTo and FitIn count UTF-8 characters, while DeleteString and ReplaceAt take byte
 * positions, so their callers must keep to character boundaries. ConvertHex reports bad input on
 * the console and returns an empty string, whereas positions or lengths that cannot be used
 * elsewhere throw std::out_of_range.
 */
#include "game/core/string_extensions.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/base/strings.h"

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// A code point below U+0100 in UTF-8.
void AppendLatin1(std::string& text, int code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    // From 0x80 up a code takes two bytes, the top two bits in the first and the low six in the
    // second: 0xE9 becomes 0xC3 0xA9.
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
}

// The text as its characters, each one to several bytes of UTF-8.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t length = engine::Utf8CharacterLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// From index `end` down to just above `start`; -1 when there is none.
std::ptrdiff_t LastBefore(const std::vector<std::string_view>& text, std::ptrdiff_t start, std::ptrdiff_t end,
                          std::string_view wanted) {
    // Leaving out start keeps FitIn from finding the break it has just used, so each pass moves
    // forward.
    for (std::ptrdiff_t i = end; i > start; --i) {
        if (text[static_cast<size_t>(i)] == wanted) return i;
    }
    return -1;
}

}  // namespace

std::string StringExtensions::ShortenTo(std::string_view text, int shortenedLength) {
    if (shortenedLength >= 0 && engine::Utf8CharacterCount(text) <= static_cast<size_t>(shortenedLength))
        return std::string(text);
    if (shortenedLength < 3) throw std::out_of_range("ShortenTo needs a length of at least 3 to cut");
    // The dots count towards the limit: a limit of 8 keeps 5 characters of a longer text.
    return std::string(
               text.substr(0, engine::Utf8PrefixBytes(text, static_cast<size_t>(shortenedLength - 3)))) +
           "...";
}

std::string StringExtensions::DeleteString(std::string_view text, std::string_view search, int pos) {
    std::string result(text);
    // Only the size of search is used; its text is not compared. A negative pos becomes a huge
    // offset, which erase rejects by throwing.
    result.erase(static_cast<size_t>(pos), search.size());
    return result;
}

std::string StringExtensions::ReplaceAt(std::string_view text, int index, int length,
                                        std::string_view replace) {
    std::string result(text);
    const auto at = static_cast<size_t>(index);
    // The length is clipped to what follows the index, and an index equal to the size appends.
    result.erase(at, std::min(static_cast<size_t>(length), result.size() - at));
    result.insert(at, replace);
    return result;
}

std::vector<std::string> StringExtensions::Split(std::string_view text, std::string_view separator) {
    return engine::Split(text, separator);
}

std::string StringExtensions::ConvertHex(std::string_view hex) {
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        // An odd number of digits fails only at the last one, and the text decoded so far is
        // dropped.
        if (i + 1 >= hex.size()) {
            std::cout << "Index and length must refer to a location within the string.\n";
            return "";
        }
        const std::optional<int> high = HexDigit(hex[i]);
        const std::optional<int> low = HexDigit(hex[i + 1]);
        if (!high || !low) {
            std::cout << "Could not find any recognizable digits.\n";
            return "";
        }
        // Each pair of digits is one code from 0 to 255: "41" gives 4 * 16 + 1 = 65, the letter A.
        AppendLatin1(text, *high * 16 + *low);
    }
    return text;
}

std::string StringExtensions::FitIn(std::string_view text, int fitLength, bool checkForNewlines) {
    // Indices count characters, so a cut never falls inside one.
    std::vector<std::string_view> wrapped = Characters(text);
    const auto length =
        static_cast<std::ptrdiff_t>(wrapped.size());  // fixed: the inserted hyphens do not count
    std::ptrdiff_t start = 0;
    while (length - start > fitLength) {
        const std::ptrdiff_t end = start + fitLength;
        if (end < 1) throw std::out_of_range("FitIn needs a positive fitLength");
        if (checkForNewlines) {
            // An existing newline restarts the count from its own position, so it is tried before
            // any space is turned into a break.
            if (const std::ptrdiff_t newline = LastBefore(wrapped, start, end, "\n"); newline >= 0) {
                start = newline;
                continue;
            }
        }
        if (const std::ptrdiff_t space = LastBefore(wrapped, start, end, " "); space >= 0) {
            // Replacing the space one for one keeps the other indices and the fixed length valid.
            wrapped[static_cast<size_t>(space)] = "\n";
            start = space;
            continue;
        }
        const std::string_view cut[] = {"-", "\n"};
        // With no break in reach the word is split, the hyphen taking the last place of the line:
        // "abcdef" at 4 becomes "abc-" and "def", and start lands on the new newline.
        wrapped.insert(wrapped.begin() + (end - 1), std::begin(cut), std::end(cut));
        start = end;
    }
    std::string joined;
    for (const std::string_view character : wrapped) joined += character;
    return joined;
}
