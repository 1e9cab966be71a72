#pragma once
// Text helpers, called as if they were members of the text. Cutting to a
// length and wrapping count characters and never split one, since the texts
// they shorten are translations; positions of the other helpers count bytes
// of the UTF-8 text, as callers take them from searches in the same text.

#include <string>
#include <string_view>
#include <vector>

class StringExtensions final {
public:  // cutting and replacing; positions must lie inside the text (the caller's limit)
    // The text itself when it fits, else its first shortenedLength - 3
    // characters and "...". A cut with shortenedLength below 3 throws
    // std::out_of_range.
    [[nodiscard]] static std::string ShortenTo(std::string_view text, int shortenedLength);
    // Removes search's length of characters at pos; search itself is not compared.
    [[nodiscard]] static std::string DeleteString(std::string_view text, std::string_view search, int pos);
    // Removes min(length, what is left after index) characters at index, then
    // inserts `replace` there.
    [[nodiscard]] static std::string ReplaceAt(std::string_view text, int index, int length,
                                               std::string_view replace);
    // Every piece between separators, empty ones kept.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view text, std::string_view separator);

public:  // conversions
    // Each pair of hexadecimal digits becomes the character of that code
    // (U+0000 to U+00FF, written as UTF-8). Odd digits or a non-digit print
    // the failure to standard output and give "".
    [[nodiscard]] static std::string ConvertHex(std::string_view hex);
    // Word wrap to fitLength characters a line: the last space within reach
    // becomes the break (with checkForNewlines, a newline there is taken
    // first), a stretch without one is cut with "-". The length tested is the
    // original one throughout, so a last line may run two characters over per
    // cut. A fitLength of 0 or less throws std::out_of_range.
    [[nodiscard]] static std::string FitIn(std::string_view text, int fitLength,
                                           bool checkForNewlines = false);

    StringExtensions() = delete;
};
