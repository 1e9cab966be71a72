#pragma once
// The cipher of the remote content files: single DES in CBC mode with PKCS#7
// padding, the key the first 8 bytes of PBKDF2-HMAC-SHA1 over the password's
// UTF-8 bytes (1000 iterations, salted with the initialisation vector), and a
// fresh random 8-byte vector before the cipher bytes, all in standard Base64.
// The same text and password give a new output on every call.
//
// Kept for the stored format only, never for anything secret: 56-bit DES is
// long broken, the password is stored beside the data it guards, and a wrong
// password passes the padding check about once in 256 tries, "succeeding"
// with garbage. Nothing in the game enciphers anything with it.

#include <string>
#include <string_view>

class DESEncryption {
public:
    // An empty password throws std::invalid_argument naming "password"; DES
    // missing from the crypto library throws std::runtime_error.
    [[nodiscard]] static std::string Encrypt(std::string_view plainText, std::string_view password);
    // False with an empty plainText for an empty text or password (the cipher
    // is not touched then) and, with the failure logged, for text that is not
    // Base64, is too short or fails the padding check. A leading UTF-8
    // byte-order mark of the deciphered text is dropped.
    static bool TryDecrypt(std::string_view cipherText, std::string_view password, std::string& plainText);

    static constexpr int kIterations = 1000;
    static constexpr std::string_view kLogTag = "[DESEncryption] ";

    DESEncryption() = delete;
};
