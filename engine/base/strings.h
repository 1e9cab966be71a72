#pragma once
// Ordinal text helpers: bytes compare as bytes, and case folding touches ASCII
// letters only (texts the game compares this way are ASCII ids and names).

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

}  // namespace engine
