#pragma once
// Base64 of RFC 4648: the standard alphabet with "=" padding, as stored settings and
// enciphered content files hold it, and the URL-safe alphabet without padding, as JSON
// Web Tokens carry it. Decoding is strict: a text decodes only if encoding its bytes
// gives that very text back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

[[nodiscard]] std::string ToBase64(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string ToBase64(std::string_view bytes);
[[nodiscard]] std::string ToBase64Url(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string ToBase64Url(std::string_view bytes);

// None for a length that is not a multiple of four, a character outside the alphabet
// (whitespace and line breaks included), "=" anywhere but as one or two final
// characters, or set bits in the unused low bits of the last data character.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
// The same rules over "-" and "_" with no padding: "=" is refused, and a length that
// leaves one character over (4n + 1) cannot be the encoding of anything.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text);

}  // namespace engine
