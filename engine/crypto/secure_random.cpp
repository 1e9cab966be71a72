/*
 * Fills a new vector from RAND_bytes and throws if that fails, so callers never get unfilled
 * bytes; a count of zero returns an empty vector without touching the generator.
 */
#include "engine/crypto/secure_random.h"

#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

#include "engine/crypto/openssl_errors.h"

namespace engine {

std::vector<std::uint8_t> SecureRandomBytes(std::size_t count) {
    if (count > INT_MAX) throw std::invalid_argument("SecureRandomBytes: at most INT_MAX bytes at a time");
    std::vector<std::uint8_t> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error(TakeOpenSslErrors("secure random generator failed"));
    }
    return bytes;
}

}  // namespace engine
