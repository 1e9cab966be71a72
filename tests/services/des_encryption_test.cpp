// The remote content cipher: round trips over lengths and non-ASCII text, the
// stored layout checked against the crypto primitives (vector first, key from
// PBKDF2 salted with it), a leading byte-order mark, and the failures that
// give false with no text.

#include "game/services/des_encryption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/log.h"
#include "engine/crypto/des_cbc.h"
#include "engine/crypto/pbkdf2.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The stored form built by hand from the primitives, with a chosen vector.
std::string HandMade(std::string_view plain, std::string_view password, std::vector<std::uint8_t> iv) {
    const std::vector<std::uint8_t> key = engine::Pbkdf2HmacSha1(password, iv, 1000, 8);
    const auto cipher = engine::DesCbcEncrypt(key, iv, Bytes(plain));
    std::vector<std::uint8_t> all = iv;
    all.insert(all.end(), cipher.Value().begin(), cipher.Value().end());
    return engine::ToBase64(all);
}

TEST(DESEncryptionTest, RoundTripsAndTheStoredLayout) {
    struct Case {
        const char* name;
        std::string plain;
    };
    const Case cases[] = {{"empty text", ""},
                          {"one block less one", "bounty"},
                          {"a whole block adds a padding block", "12345678"},
                          {"non-ASCII", "Trophäe: T-Rex, 恐竜, ça coûte 5 €"},
                          {"10 KB", std::string(10 * 1024, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = DESEncryption::Encrypt(c.plain, "pässwörd");
        const auto bytes = engine::FromBase64(stored);
        ASSERT_TRUE(bytes) << "standard Base64";
        EXPECT_EQ(bytes->size(), 8 + 8 * (c.plain.size() / 8 + 1));
        // The layout: the vector, then DES-CBC under the key PBKDF2 derives with it as salt.
        const std::vector<std::uint8_t> iv(bytes->begin(), bytes->begin() + 8);
        EXPECT_EQ(stored, HandMade(c.plain, "pässwörd", iv));
        std::string plain = "left over";
        EXPECT_TRUE(DESEncryption::TryDecrypt(stored, "pässwörd", plain));
        EXPECT_EQ(plain, c.plain);
        EXPECT_NE(DESEncryption::Encrypt(c.plain, "pässwörd"), stored) << "a fresh vector each call";
    }
}

TEST(DESEncryptionTest, DecipheringFailsWithNoText) {
    const std::string stored = HandMade("the bounty table", "right", {1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        const char* name;
        std::string cipherText;
        std::string password;
        bool logged;  // the cipher was reached and its failure written out
    };
    const Case cases[] = {
        {"empty text", "", "right", false},
        {"empty password", stored, "", false},
        {"wrong password", stored, "wrong", true},
        {"not Base64", "not base64!", "right", true},
        {"only a vector", engine::ToBase64(std::vector<std::uint8_t>(8, 1)), "right", true},
        {"cut to a part block", stored.substr(0, 20), "right", true},
    };
    engine::SetLogToStandardError(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::string plain = "left over";
        EXPECT_FALSE(DESEncryption::TryDecrypt(c.cipherText, c.password, plain));
        EXPECT_EQ(plain, "");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.logged);
    }
    engine::SetLogToStandardError(true);
}

TEST(DESEncryptionTest, ALeadingByteOrderMarkIsHonoured) {
    const std::string stored =
        HandMade("\xEF\xBB\xBFkeep \xEF\xBB\xBF inside", "key", {8, 7, 6, 5, 4, 3, 2, 1});
    std::string plain;
    ASSERT_TRUE(DESEncryption::TryDecrypt(stored, "key", plain));
    EXPECT_EQ(plain, "keep \xEF\xBB\xBF inside");
}

TEST(DESEncryptionTest, AnEmptyPasswordCannotEncipher) {
    EXPECT_THROW((void)DESEncryption::Encrypt("text", ""), std::invalid_argument);
}

}  // namespace
