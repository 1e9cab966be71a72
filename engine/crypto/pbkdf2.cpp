/*
 * Derives key bytes from a password and a salt in one OpenSSL call, throwing on arguments out of
 * range before any work starts and on a failure of the call itself.
 */
#include "engine/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/crypto/openssl_errors.h"

namespace engine {

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                         int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("Pbkdf2HmacSha1: iterations must be at least 1");
    if (length < 1 || length > INT_MAX)
        throw std::invalid_argument("Pbkdf2HmacSha1: length must be 1 to INT_MAX");
    // OpenSSL takes both sizes as int, so a larger one would be mangled by the casts below.
    if (password.size() > INT_MAX || salt.size() > INT_MAX) {
        throw std::invalid_argument("Pbkdf2HmacSha1: password and salt must be shorter than 2 GiB");
    }
    // Sized before the call because OpenSSL writes exactly length bytes into it and allocates
    // nothing.
    std::vector<std::uint8_t> key(length);
    // An empty salt is passed as a pointer to a zero-length buffer, never null.
    static constexpr unsigned char kNoSalt = 0;
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                               salt.empty() ? &kNoSalt : salt.data(), static_cast<int>(salt.size()),
                               iterations, static_cast<int>(length), key.data()) != 1) {
        throw std::runtime_error(TakeOpenSslErrors("PBKDF2-HMAC-SHA1 failed"));
    }
    return key;
}

}  // namespace engine
