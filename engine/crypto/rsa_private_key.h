#pragma once
// The private half of an RSA key pair, opened from a PKCS#12 container, that signs with
// RSASSA-PKCS1-v1_5 over SHA-256 (the "RS256" of JSON Web Tokens).

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/crypto/crypto_result.h"
#include "engine/crypto/evp_key_handle.h"

namespace engine {

class RsaPrivateKey final {
public:  // opening
    // container: the DER bytes of the PKCS#12 file. Fails as a value on damaged bytes, a
    // wrong password, a container without a private key, or a key that is not RSA.
    // Containers from older tools (RC2-encrypted certificates) need OpenSSL's legacy
    // provider, which is loaded when available.
    [[nodiscard]] static CryptoResult<RsaPrivateKey> FromPkcs12(std::span<const std::uint8_t> container,
                                                                std::string_view password);

public:  // signing
    // As many bytes as the modulus; the same message always gives the same signature.
    // Throws std::runtime_error only when OpenSSL itself fails.
    [[nodiscard]] std::vector<std::uint8_t> SignSha256(std::span<const std::uint8_t> message) const;
    [[nodiscard]] std::vector<std::uint8_t> SignSha256(std::string_view message) const;

private:
    explicit RsaPrivateKey(EvpKeyHandle key) noexcept : key(std::move(key)) {}

    EvpKeyHandle key;
};

}  // namespace engine
