#pragma once
// SHA-256 (FIPS 180-4) through OpenSSL.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Throws std::runtime_error only when OpenSSL itself cannot run the digest.
[[nodiscard]] Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
[[nodiscard]] Sha256Digest Sha256(std::string_view bytes);

}  // namespace engine
