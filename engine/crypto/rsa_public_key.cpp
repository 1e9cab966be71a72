/*
 * Reads an RSA public key from PEM text and checks SHA-256 signatures with it. Loading reports
 * unusable text or a key of another type as a CryptoError. Verifying folds every failure,
 * OpenSSL's own included, into false, so a caller cannot tell a bad signature from a failed setup.
 */
#include "engine/crypto/rsa_public_key.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <climits>
#include <memory>

#include "engine/crypto/openssl_errors.h"

namespace engine {
namespace {

struct BioDeleter {
    void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

}  // namespace

CryptoResult<RsaPublicKey> RsaPublicKey::FromPem(std::string_view pem) {
    ERR_clear_error();
    if (pem.empty() || pem.size() > INT_MAX) return CryptoError{"RSA public key: no PEM text"};
    // The BIO reads the caller's text in place without copying it, which works because it is gone
    // before this function returns.
    const std::unique_ptr<BIO, BioDeleter> source(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!source) return CryptoError{TakeOpenSslErrors("RSA public key: out of memory")};
    EvpKeyHandle key(PEM_read_bio_PUBKEY(source.get(), nullptr, nullptr, nullptr));
    if (!key) return CryptoError{TakeOpenSslErrors("RSA public key: no PUBLIC KEY block")};
    // A PUBLIC KEY block can also hold other kinds, such as elliptic curve keys, so parsing alone
    // proves nothing about the type.
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return CryptoError{"RSA public key: the key is not RSA"};
    return RsaPublicKey(std::move(key));
}

bool RsaPublicKey::VerifySha256(std::span<const std::uint8_t> message,
                                std::span<const std::uint8_t> signature) const {
    static constexpr unsigned char kNoBytes = 0;
    const std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;  // owned by context
    // The order matters: init creates keyContext, the padding is set on it, and only then is the
    // signature checked. Each result is compared with 1 because OpenSSL can also return negative
    // error codes, which would count as true.
    const bool valid =
        context && EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1 &&
        EVP_DigestVerify(context.get(), signature.empty() ? &kNoBytes : signature.data(), signature.size(),
                         message.empty() ? &kNoBytes : message.data(), message.size()) == 1;
    // A bad signature queues its reason; it must not linger for the next caller.
    ERR_clear_error();
    return valid;
}

bool RsaPublicKey::VerifySha256(std::string_view message, std::span<const std::uint8_t> signature) const {
    return VerifySha256(std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()),
                        signature);
}

}  // namespace engine
