#include "engine/crypto/des_cbc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/engine/crypto/hex.h"

namespace engine {
namespace {

using test::BytesOf;
using test::FromHex;
using test::ToHex;

// FIPS 81, appendix C (the CBC example).
const auto kFipsKey = FromHex("0123456789abcdef");
const auto kFipsIv = FromHex("1234567890abcdef");
constexpr const char* kFipsPlain = "Now is the time for all ";
constexpr const char* kFipsCipher = "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6";
// The 24-byte text is whole blocks, so PKCS#7 adds a block of eight 0x08 bytes; its
// encryption was worked out with the openssl command line.
constexpr const char* kPaddingBlock = "62c16a27e4fcf277";

TEST(DesCbc, MatchesTheFipsExampleAndPadsAFullBlock) {
    const auto encrypted = DesCbcEncrypt(kFipsKey, kFipsIv, BytesOf(kFipsPlain));
    ASSERT_TRUE(encrypted) << encrypted.Error();
    EXPECT_EQ(ToHex(encrypted.Value()), std::string(kFipsCipher) + kPaddingBlock);

    const auto decrypted = DesCbcDecrypt(kFipsKey, kFipsIv, encrypted.Value());
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), BytesOf(kFipsPlain));
}

TEST(DesCbc, EveryLengthRoundTripsToWholeBlocks) {
    for (std::size_t length : {0U, 1U, 7U, 8U, 9U, 15U, 16U, 100U}) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> plain(length, 0xA5);
        const auto encrypted = DesCbcEncrypt(kFipsKey, kFipsIv, plain);
        ASSERT_TRUE(encrypted) << encrypted.Error();
        EXPECT_EQ(encrypted.Value().size(), 8 * (length / 8 + 1));
        const auto decrypted = DesCbcDecrypt(kFipsKey, kFipsIv, encrypted.Value());
        ASSERT_TRUE(decrypted) << decrypted.Error();
        EXPECT_EQ(decrypted.Value(), plain);
    }
}

TEST(DesCbc, DamagedInputFailsAsAValue) {
    const std::vector<std::uint8_t> cipher = FromHex(std::string(kFipsCipher) + kPaddingBlock);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> cipher;
    };
    const Case cases[] = {
        // This key's last block decrypts to a byte that is no valid padding length.
        {"wrong key", FromHex("fedcba9876543210"), cipher},
        {"empty", kFipsKey, {}},
        {"not whole blocks", kFipsKey, std::vector<std::uint8_t>(cipher.begin(), cipher.end() - 3)},
        {"padding block cut off", kFipsKey, std::vector<std::uint8_t>(cipher.begin(), cipher.end() - 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decrypted = DesCbcDecrypt(c.key, kFipsIv, c.cipher);
        ASSERT_FALSE(decrypted);
        EXPECT_NE(decrypted.Error().find("DES-CBC"), std::string::npos) << decrypted.Error();
    }
}

TEST(DesCbc, KeyAndVectorOfAnotherLengthAreBugs) {
    const auto seven = FromHex("01234567890abc");
    EXPECT_THROW(static_cast<void>(DesCbcEncrypt(seven, kFipsIv, BytesOf("x"))), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(DesCbcDecrypt(kFipsKey, seven, BytesOf("12345678"))),
                 std::invalid_argument);
}

// Runs in a fresh process (the "threadsafe" style re-executes the program) so that no
// earlier test has loaded the provider; pointing OpenSSL at an empty module folder then
// makes the legacy provider unavailable.
TEST(DesCbcDeathTest, WithoutTheLegacyProviderFailsAsAValue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent/ossl-modules", 1);
            const auto encrypted = DesCbcEncrypt(kFipsKey, kFipsIv, BytesOf(kFipsPlain));
            const bool failedAsValue = !encrypted && encrypted.Error().find("legacy") != std::string::npos;
            std::exit(failedAsValue ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
