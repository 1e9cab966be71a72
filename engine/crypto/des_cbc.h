#pragma once
// Single DES in CBC mode with PKCS#7 padding, the cipher of the remote content files.
// DES is long broken; it is here only to read and write that stored format.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/crypto/crypto_result.h"

namespace engine {

inline constexpr std::size_t kDesBlockBytes = 8;

// Key and initialisation vector are kDesBlockBytes each; any other length is a bug and
// throws std::invalid_argument. Key parity bits are ignored and weak keys are not refused.
// DES lives in OpenSSL 3's legacy provider: without it both calls fail as a value.

// The output is 8 × (⌊n / 8⌋ + 1) bytes for n bytes in: a full padding block when n is a
// multiple of 8.
[[nodiscard]] CryptoResult<std::vector<std::uint8_t>> DesCbcEncrypt(std::span<const std::uint8_t> key,
                                                                    std::span<const std::uint8_t> iv,
                                                                    std::span<const std::uint8_t> plain);

// Fails on input that is empty or not whole blocks, and on a padding that does not check.
// Hazard: a wrong key passes the padding check about once in 256 tries and yields garbage.
[[nodiscard]] CryptoResult<std::vector<std::uint8_t>> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                                                    std::span<const std::uint8_t> iv,
                                                                    std::span<const std::uint8_t> cipher);

}  // namespace engine
