#pragma once
// The public half of an RSA key pair, that checks RSASSA-PKCS1-v1_5 SHA-256 signatures.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/crypto/crypto_result.h"
#include "engine/crypto/evp_key_handle.h"

namespace engine {

class RsaPublicKey final {
public:  // opening
    // pem: a "-----BEGIN PUBLIC KEY-----" block (SubjectPublicKeyInfo). Fails as a value
    // on any other text or a key that is not RSA.
    [[nodiscard]] static CryptoResult<RsaPublicKey> FromPem(std::string_view pem);

public:  // queries
    // False for anything but a valid signature of exactly this message.
    [[nodiscard]] bool VerifySha256(std::span<const std::uint8_t> message,
                                    std::span<const std::uint8_t> signature) const;
    [[nodiscard]] bool VerifySha256(std::string_view message, std::span<const std::uint8_t> signature) const;

private:
    explicit RsaPublicKey(EvpKeyHandle key) noexcept : key(std::move(key)) {}

    EvpKeyHandle key;
};

}  // namespace engine
