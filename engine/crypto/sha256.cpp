/*
 * Hashes a byte range in a single EVP_Digest call and throws unless exactly 32 bytes come out; the
 * text overload views its characters as bytes, so equal content gives equal digests.
 */
#include "engine/crypto/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/crypto/openssl_errors.h"

namespace engine {

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error(TakeOpenSslErrors("SHA-256 failed"));
    }
    return digest;
}

Sha256Digest Sha256(std::string_view bytes) {
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace engine
