#pragma once
// PBKDF2 (RFC 8018) with HMAC-SHA1: what the base library's Rfc2898DeriveBytes does
// when no hash is named.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The password is taken as bytes: callers pass its UTF-8 text. iterations and length
// must be at least 1; anything else is a bug and throws std::invalid_argument.
[[nodiscard]] std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view password,
                                                       std::span<const std::uint8_t> salt, int iterations,
                                                       std::size_t length);

}  // namespace engine
