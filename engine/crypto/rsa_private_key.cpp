/*
 * Opens an RSA private key from a PKCS#12 container and signs messages with it. Opening decodes
 * the DER structure, decrypts it with the password and accepts the key only if it is RSA; each
 * rejected input comes back as a CryptoError. Signing throws instead when OpenSSL fails, and the
 * text overload forwards to the byte one.
 */
#include "engine/crypto/rsa_private_key.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/crypto/legacy_provider.h"
#include "engine/crypto/openssl_errors.h"

namespace engine {
namespace {

struct Pkcs12Deleter {
    void operator()(PKCS12* container) const noexcept { PKCS12_free(container); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

// PKCS12_parse hands out the certificate and its chain too; this key holder needs neither.
void FreeCertificates(X509* certificate, STACK_OF(X509) * chain) {
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
}

}  // namespace

CryptoResult<RsaPrivateKey> RsaPrivateKey::FromPkcs12(std::span<const std::uint8_t> container,
                                                      std::string_view password) {
    // Drops errors left by earlier OpenSSL work on this thread, so that the messages below
    // describe this call alone.
    ERR_clear_error();
    // Without the legacy provider modern containers still open; older ones then fail below.
    static_cast<void>(LegacyProviderLoaded());
    if (container.empty() || container.size() > LONG_MAX) return CryptoError{"PKCS#12: no container bytes"};

    // d2i_PKCS12 moves the cursor past what it decoded. For a 2000-byte structure in a 2004-byte
    // buffer it stops 4 bytes short of the end, which the check below rejects.
    const unsigned char* cursor = container.data();
    const std::unique_ptr<PKCS12, Pkcs12Deleter> parsed(
        d2i_PKCS12(nullptr, &cursor, static_cast<long>(container.size())));
    if (!parsed) return CryptoError{TakeOpenSslErrors("PKCS#12: not a PKCS#12 container")};
    if (cursor != container.data() + container.size())
        return CryptoError{"PKCS#12: bytes after the container"};

    // PKCS12_parse needs a zero-terminated string, which a string_view does not promise.
    const std::string terminatedPassword(password);
    EVP_PKEY* privateKey = nullptr;
    X509* certificate = nullptr;
    // Starting at null makes PKCS12_parse create a new stack instead of appending to an existing
    // one.
    STACK_OF(X509)* chain = nullptr;
    if (PKCS12_parse(parsed.get(), terminatedPassword.c_str(), &privateKey, &certificate, &chain) != 1) {
        return CryptoError{
            TakeOpenSslErrors("PKCS#12: cannot open the container (wrong password or damaged data)")};
    }
    // Released before the key checks so that no early return leaks them. Either may be null, which
    // OpenSSL's free functions accept.
    FreeCertificates(certificate, chain);
    // Owned from here on, so the rejections below free the key too.
    EvpKeyHandle key(privateKey);
    if (!key) return CryptoError{"PKCS#12: the container holds no private key"};
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return CryptoError{"PKCS#12: the private key is not RSA"};
    return RsaPrivateKey(std::move(key));
}

std::vector<std::uint8_t> RsaPrivateKey::SignSha256(std::span<const std::uint8_t> message) const {
    static constexpr unsigned char kNoBytes = 0;
    const unsigned char* data = message.empty() ? &kNoBytes : message.data();
    const std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;  // owned by context
    std::size_t length = 0;
    // The padding can be set only after the init call, which creates keyContext. Signing into a
    // null buffer just stores the largest possible signature size in length.
    if (!context || EVP_DigestSignInit(context.get(), &keyContext, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, data, message.size()) != 1) {
        throw std::runtime_error(TakeOpenSslErrors("RSA SHA-256 signing failed"));
    }
    std::vector<std::uint8_t> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, data, message.size()) != 1) {
        throw std::runtime_error(TakeOpenSslErrors("RSA SHA-256 signing failed"));
    }
    // The second call sets length to the bytes really written, which may be fewer than first
    // reported.
    signature.resize(length);
    return signature;
}

std::vector<std::uint8_t> RsaPrivateKey::SignSha256(std::string_view message) const {
    return SignSha256(std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
}

}  // namespace engine
