#pragma once
// Ordinal text helpers: bytes compare as bytes, and case folding touches ASCII
// letters only (texts the game compares this way are ASCII ids and names).
// Where a length means what a player sees, it counts UTF-8 characters.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every piece between separators is kept, empty ones included: "a;;b" gives
// "a", "", "b" and "" gives one empty piece. An empty separator string leaves
// the text whole.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);
[[nodiscard]] std::vector<std::string> Split(std::string_view text, std::string_view separator);
[[nodiscard]] std::string Join(std::string_view separator, std::span<const std::string> parts);

// Blanks are space, tab, line feed, carriage return, vertical tab, form feed.
[[nodiscard]] std::string_view Trim(std::string_view text) noexcept;
[[nodiscard]] std::string ToLower(std::string_view text);
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix) noexcept;
[[nodiscard]] bool EndsWith(std::string_view text, std::string_view suffix) noexcept;
[[nodiscard]] bool Contains(std::string_view text, std::string_view part) noexcept;
// Every occurrence, left to right, without rescanning replaced text. An empty
// `from` is a programmer error and throws std::invalid_argument.
[[nodiscard]] std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Bytes of the UTF-8 character that starts at text[at] (at inside the text).
// A damaged sequence ends at its first byte that is no continuation, and a
// stray byte is a character of its own, so every byte belongs to one character.
[[nodiscard]] std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) noexcept;
[[nodiscard]] std::size_t Utf8CharacterCount(std::string_view text) noexcept;
// The bytes of the first `characters` characters (all of them when fewer).
[[nodiscard]] std::size_t Utf8PrefixBytes(std::string_view text, std::size_t characters) noexcept;

}  // namespace engine
