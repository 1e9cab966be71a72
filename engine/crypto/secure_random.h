#pragma once
// Bytes from OpenSSL's cryptographically secure generator, for initialisation vectors
// and salts.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Throws std::runtime_error when the generator cannot be seeded: nothing that needs
// secret randomness should carry on without it.
[[nodiscard]] std::vector<std::uint8_t> SecureRandomBytes(std::size_t count);

}  // namespace engine
