/*
 * Encrypts and decrypts whole byte buffers with DES-CBC through OpenSSL's EVP interface. Both
 * public calls only pick a direction and share one routine, which checks the lengths, loads the
 * legacy provider, fetches the cipher and then runs init, update and final in that order.
 * Arguments of the wrong size throw, while trouble with the provider, the cipher or the data comes
 * back as a CryptoError.
 */
#include "engine/crypto/des_cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/crypto/legacy_provider.h"
#include "engine/crypto/openssl_errors.h"

namespace engine {
namespace {

struct CipherDeleter {
    void operator()(EVP_CIPHER* cipher) const noexcept { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};

// The values go straight to EVP_CipherInit_ex2, where 1 encrypts and 0 decrypts, so they must not
// be renumbered.
enum class Direction { Decrypt = 0, Encrypt = 1 };

void CheckBlockSized(std::span<const std::uint8_t> bytes, const char* what) {
    if (bytes.size() != kDesBlockBytes) {
        throw std::invalid_argument(std::string("DES-CBC: the ") + what + " must be 8 bytes, not " +
                                    std::to_string(bytes.size()));
    }
}

CryptoResult<std::vector<std::uint8_t>> RunDesCbc(Direction direction, std::span<const std::uint8_t> key,
                                                  std::span<const std::uint8_t> iv,
                                                  std::span<const std::uint8_t> input) {
    CheckBlockSized(key, "key");
    CheckBlockSized(iv, "initialisation vector");
    // The EVP calls count in int, so the input plus one block of padding has to fit in one.
    if (input.size() > INT_MAX - kDesBlockBytes)
        throw std::invalid_argument("DES-CBC: input of 2 GiB or more");
    // The question also does the loading, so it has to come before the fetch.
    if (!LegacyProviderLoaded()) return CryptoError{"DES-CBC: OpenSSL's legacy provider is not available"};

    const std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr));
    const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!cipher || !context) return CryptoError{TakeOpenSslErrors("DES-CBC: cipher unavailable")};
    // Padding is PKCS#7 by default for block ciphers.
    if (EVP_CipherInit_ex2(context.get(), cipher.get(), key.data(), iv.data(), static_cast<int>(direction),
                           nullptr) != 1) {
        return CryptoError{TakeOpenSslErrors("DES-CBC: setup failed")};
    }

    // The spare block holds the padding: encrypting 16 bytes fills all 24, encrypting 5 uses 8 of
    // 13.
    std::vector<std::uint8_t> output(input.size() + kDesBlockBytes);
    int written = 0;
    int finalWritten = 0;
    // The final step writes the padded last block when encrypting and checks the padding when
    // decrypting, so a wrong key usually shows up only there.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return CryptoError{TakeOpenSslErrors(direction == Direction::Decrypt
                                                 ? "DES-CBC: cannot decrypt (wrong key or damaged data)"
                                                 : "DES-CBC: encryption failed")};
    }
    // Cuts off the unused tail: decrypting 24 bytes that hold 16 of text shrinks the buffer from
    // 32 to 16.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

}  // namespace

CryptoResult<std::vector<std::uint8_t>> DesCbcEncrypt(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> plain) {
    return RunDesCbc(Direction::Encrypt, key, iv, plain);
}

CryptoResult<std::vector<std::uint8_t>> DesCbcDecrypt(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> cipher) {
    return RunDesCbc(Direction::Decrypt, key, iv, cipher);
}

}  // namespace engine
