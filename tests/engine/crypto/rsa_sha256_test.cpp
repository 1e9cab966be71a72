/*
 * Exercises RSA signing, signature checking and key loading with keys made at run time. The
 * fixture makes one RSA and one P-256 key with self-signed certificates, shared by its tests.
 * Helpers built directly on OpenSSL wrap them as PKCS#12 bytes or PEM text, which are the inputs
 * RsaPrivateKey and RsaPublicKey take. Signatures then go from the opened container to the public
 * half, or are unwrapped with OpenSSL and compared byte by byte, while unsuitable inputs must come
 * back as failed results.
 */
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/crypto/legacy_provider.h"
#include "engine/crypto/rsa_private_key.h"
#include "engine/crypto/rsa_public_key.h"
#include "engine/crypto/sha256.h"
#include "tests/engine/crypto/hex.h"

// Every key and container here is made by the test at run time; none is a real credential.
namespace engine {
namespace {

using test::BytesOf;
using test::FromHex;

constexpr const char* kPassword = "plumcrater";

struct KeyFree {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const noexcept { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Throws instead of using an ASSERT macro, because those return without a value and so do not
// compile in helpers that return something.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test set-up failed: ") + what);
}

// Issuer and subject are the same name and the key signs its own certificate. The signature covers
// the other fields, so X509_sign has to stay the last step.
Certificate SelfSigned(EVP_PKEY* key) {
    Certificate certificate(X509_new());
    Require(certificate != nullptr, "X509_new");
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // Offsets are in seconds from now, giving a certificate that is valid for one hour.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    // The name still belongs to the certificate: the entry added below changes the subject in
    // place, and nothing here frees it.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test only"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    Require(X509_sign(certificate.get(), key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

// nidKey and nidCertificate 0 take OpenSSL 3's defaults (AES-256 and PBKDF2).
std::vector<std::uint8_t> Pkcs12Of(EVP_PKEY* key, X509* certificate, const char* password, int nidKey = 0,
                                   int nidCertificate = 0) {
    // A null key is allowed and gives a container that holds only the certificate.
    PKCS12* container =
        PKCS12_create(password, "test only", key, certificate, nullptr, nidKey, nidCertificate, 0, 0, 0);
    Require(container != nullptr, "PKCS12_create");
    // Starting from null makes i2d_PKCS12 allocate the buffer itself; the bytes are copied out and
    // the buffer is then released with OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(container, &der);
    // Freed before the length check, so a throw from Require does not leak the container.
    PKCS12_free(container);
    Require(length > 0, "i2d_PKCS12");
    std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

std::string PublicPemOf(EVP_PKEY* key) {
    BIO* sink = BIO_new(BIO_s_mem());
    Require(sink != nullptr && PEM_write_bio_PUBKEY(sink, key) == 1, "PEM_write_bio_PUBKEY");
    char* data = nullptr;
    // The pointer refers to memory owned by the BIO, so the text is copied into the string before
    // BIO_free.
    const long length = BIO_get_mem_data(sink, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(sink);
    return pem;
}

class RsaSha256 : public ::testing::Test {
protected:
    // Runs once for the whole suite because generating an RSA key is slow. The tests share these
    // objects and must not modify them.
    static void SetUpTestSuite() {
        rsaKey = Key(EVP_RSA_gen(2048));
        ecKey = Key(EVP_EC_gen("P-256"));
        Require(rsaKey && ecKey, "key generation");
        rsaCertificate = SelfSigned(rsaKey.get());
        ecCertificate = SelfSigned(ecKey.get());
    }
    // Releases the OpenSSL objects when the suite ends instead of leaving them to static
    // destruction at program exit.
    static void TearDownTestSuite() {
        rsaCertificate.reset();
        ecCertificate.reset();
        rsaKey.reset();
        ecKey.reset();
    }

    // Takes the shared RSA key through a PKCS#12 container, so signing tests also cover loading.
    // It returns a value and cannot use ASSERT, so a failed open is thrown with its error text.
    static RsaPrivateKey OpenedKey() {
        auto opened =
            RsaPrivateKey::FromPkcs12(Pkcs12Of(rsaKey.get(), rsaCertificate.get(), kPassword), kPassword);
        if (!opened) throw std::runtime_error(opened.Error());
        return std::move(opened).Value();
    }

    static inline Key rsaKey;
    static inline Key ecKey;
    static inline Certificate rsaCertificate;
    static inline Certificate ecCertificate;
};

TEST_F(RsaSha256, SignatureFromTheContainerVerifiesWithThePublicHalfOnly) {
    const RsaPrivateKey signer = OpenedKey();
    const auto verifier = RsaPublicKey::FromPem(PublicPemOf(rsaKey.get()));
    ASSERT_TRUE(verifier) << verifier.Error();

    const std::string message = "eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJ0ZXN0In0";
    std::vector<std::uint8_t> signature = signer.SignSha256(message);
    // A signature is as long as the modulus: 2048 bits / 8 = 256 bytes.
    EXPECT_EQ(signature.size(), 256U);
    EXPECT_EQ(signer.SignSha256(message), signature) << "PKCS#1 v1.5 signatures are deterministic";
    // The text and byte overloads must sign the same bytes.
    EXPECT_EQ(signer.SignSha256(BytesOf(message)), signature);
    EXPECT_TRUE(verifier.Value().VerifySha256(message, signature));

    EXPECT_FALSE(verifier.Value().VerifySha256(message + "x", signature));
    // One flipped bit is enough to invalidate the signature. An empty signature, tried last, must
    // also give false and not an exception.
    signature[100] ^= 1;
    EXPECT_FALSE(verifier.Value().VerifySha256(message, signature));
    EXPECT_FALSE(verifier.Value().VerifySha256(message, {}));
}

// Raising the signature to the public exponent recovers the padded block, which RFC 8017
// (EMSA-PKCS1-v1_5) fixes byte for byte: 00 01, FF bytes, 00, the SHA-256 DigestInfo
// prefix, the digest.
TEST_F(RsaSha256, SignatureCarriesTheRfc8017Encoding) {
    const std::string message = "header.claim";
    const std::vector<std::uint8_t> signature = OpenedKey().SignSha256(message);

    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(rsaKey.get(), nullptr);
    ASSERT_NE(context, nullptr);
    std::vector<std::uint8_t> block(signature.size());
    std::size_t length = block.size();
    // With RSA_NO_PADDING OpenSSL returns the raw block, including the leading 00 and the padding
    // that the comparison below needs.
    const bool recovered =
        EVP_PKEY_verify_recover_init(context) == 1 &&
        EVP_PKEY_CTX_set_rsa_padding(context, RSA_NO_PADDING) == 1 &&
        EVP_PKEY_verify_recover(context, block.data(), &length, signature.data(), signature.size()) == 1;
    // Freed before the assertions, since a failing ASSERT returns from the test at once.
    EVP_PKEY_CTX_free(context);
    ASSERT_TRUE(recovered);
    ASSERT_EQ(length, 256U);

    std::vector<std::uint8_t> expected = {0x00, 0x01};
    const std::vector<std::uint8_t> digestInfo = FromHex("3031300d060960864801650304020105000420");
    // The new size includes the two bytes already there: 256 - 19 - 32 - 1 = 204, so 202 FF bytes
    // are added. The 00, the 19-byte prefix and the 32-byte digest then bring the block to 256.
    expected.resize(256 - digestInfo.size() - 32 - 1, 0xFF);
    expected.push_back(0x00);
    expected.insert(expected.end(), digestInfo.begin(), digestInfo.end());
    const Sha256Digest digest = Sha256(message);
    expected.insert(expected.end(), digest.begin(), digest.end());
    EXPECT_EQ(block, expected);
}

// Each case must fail with an error that names PKCS#12, whether the bytes cannot be parsed, the
// password does not fit, or the container opens but holds no RSA key.
TEST_F(RsaSha256, ContainersThatCannotGiveAnRsaKeyFailAsValues) {
    const auto good = Pkcs12Of(rsaKey.get(), rsaCertificate.get(), kPassword);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> container;
        std::string password;
    };
    const Case cases[] = {
        {"wrong password", good, "plumcratex"},
        {"empty password", good, ""},
        {"no bytes", {}, kPassword},
        {"not DER", BytesOf("MIIJqQIBAzCCCW8GCSqGSIb3DQEHAaCCCWAEgglcMIIJWDCC"), kPassword},
        {"truncated",
         std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         kPassword},
        {"bytes after the container",
         [&] {
             // Works on a copy, leaving the good container unchanged; a single trailing byte must
             // be enough for refusal.
             auto longer = good;
             longer.push_back(0);
             return longer;
         }(),
         kPassword},
        {"certificate only", Pkcs12Of(nullptr, rsaCertificate.get(), kPassword), kPassword},
        {"elliptic-curve key", Pkcs12Of(ecKey.get(), ecCertificate.get(), kPassword), kPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = RsaPrivateKey::FromPkcs12(c.container, c.password);
        // Stops the test if a container opens, because the next line reads the error.
        ASSERT_FALSE(opened);
        EXPECT_NE(opened.Error().find("PKCS#12"), std::string::npos) << opened.Error();
    }
}

// Service-account containers from older tools encrypt the certificate with 40-bit RC2,
// which OpenSSL 3 keeps in its legacy provider.
TEST_F(RsaSha256, OpensALegacyContainer) {
    // Has to come before the container is built: PKCS12_create already encrypts the certificate
    // with RC2 and needs the provider for that.
    ASSERT_TRUE(LegacyProviderLoaded());
    const auto container = Pkcs12Of(rsaKey.get(), rsaCertificate.get(), "notasecret",
                                    NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC);
    const auto opened = RsaPrivateKey::FromPkcs12(container, "notasecret");
    ASSERT_TRUE(opened) << opened.Error();
    const auto verifier = RsaPublicKey::FromPem(PublicPemOf(rsaKey.get()));
    EXPECT_TRUE(verifier.Value().VerifySha256("x", opened.Value().SignSha256("x")));
}

TEST_F(RsaSha256, PublicKeyTextThatIsNotAnRsaPublicKeyFails) {
    BIO* sink = BIO_new(BIO_s_mem());
    // No cipher or password is passed, so the private key is written unencrypted and a refusal
    // cannot be due to a missing password.
    ASSERT_EQ(PEM_write_bio_PrivateKey(sink, rsaKey.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
    char* data = nullptr;
    const long length = BIO_get_mem_data(sink, &data);
    const std::string privatePem(data, static_cast<std::size_t>(length));
    BIO_free(sink);

    struct Case {
        const char* name;
        std::string pem;
    };
    // The private block belongs to a valid RSA key and the elliptic-curve block is a well-formed
    // public key, so both the kind of block and the kind of key must be checked.
    const Case cases[] = {{"empty", ""},
                          {"private key block", privatePem},
                          {"elliptic-curve public key", PublicPemOf(ecKey.get())},
                          {"damaged body", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(RsaPublicKey::FromPem(c.pem));
    }
}

}  // namespace
}  // namespace engine
