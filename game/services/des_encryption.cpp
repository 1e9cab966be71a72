/*
 * Enciphers a text under a password and reads it back. The initialisation vector travels in front
 * of the cipher bytes and also salts the key, so TryDecrypt has to split it off before KeyOf can
 * derive the same key. Encrypt reports failure by throwing, TryDecrypt by returning false.
 */
#include "game/services/des_encryption.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/log.h"
#include "engine/crypto/des_cbc.h"
#include "engine/crypto/pbkdf2.h"
#include "engine/crypto/secure_random.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The block size serves as key length because a DES key is also 8 bytes.
[[nodiscard]] std::vector<std::uint8_t> KeyOf(std::string_view password, std::span<const std::uint8_t> iv) {
    return engine::Pbkdf2HmacSha1(password, iv, DESEncryption::kIterations, engine::kDesBlockBytes);
}

// A view without a copy, so the text must outlive the span.
[[nodiscard]] std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The failure as the console shows it; the caller gets no text.
bool Fail(std::string_view reason, std::string& plainText) {
    engine::LogWarning(std::string(DESEncryption::kLogTag) + std::string(reason));
    plainText.clear();
    return false;
}

}  // namespace

std::string DESEncryption::Encrypt(std::string_view plainText, std::string_view password) {
    if (password.empty()) throw std::invalid_argument("DESEncryption: password must not be empty");
    std::vector<std::uint8_t> buffer = engine::SecureRandomBytes(engine::kDesBlockBytes);
    // Points into buffer, so it must not be used after the insert below, which may reallocate.
    const std::span<const std::uint8_t> iv(buffer.data(), engine::kDesBlockBytes);
    const auto cipher = engine::DesCbcEncrypt(KeyOf(password, iv), iv, BytesOf(plainText));
    if (!cipher) throw std::runtime_error(std::string(kLogTag) + cipher.Error());
    buffer.insert(buffer.end(), cipher.Value().begin(), cipher.Value().end());
    // For a 5-byte text: 8 bytes of vector plus one padded block of 8 make 16 bytes, or 24 Base64
    // characters.
    return engine::ToBase64(buffer);
}

bool DESEncryption::TryDecrypt(std::string_view cipherText, std::string_view password,
                               std::string& plainText) {
    plainText.clear();
    if (cipherText.empty() || password.empty()) return false;
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FromBase64(cipherText);
    if (!bytes) return Fail("the cipher text is not Base64", plainText);
    // Padding adds at least one byte, so even an empty text yields a full block; 8 bytes or fewer
    // hold no cipher data.
    if (bytes->size() <= engine::kDesBlockBytes) return Fail("the cipher text is too short", plainText);
    const std::span<const std::uint8_t> all(*bytes);
    const std::span<const std::uint8_t> iv = all.first(engine::kDesBlockBytes);
    const auto plain = engine::DesCbcDecrypt(KeyOf(password, iv), iv, all.subspan(engine::kDesBlockBytes));
    if (!plain) return Fail(plain.Error(), plainText);
    std::string text(plain.Value().begin(), plain.Value().end());
    // Encrypt keeps such a mark, so a text that began with one comes back three bytes shorter.
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    plainText = std::move(text);
    return true;
}
