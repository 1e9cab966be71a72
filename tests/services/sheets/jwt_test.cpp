// The service-account token: the compact claim, base64url both ways, the
// packed token's three parts, and an RS256 signature over the throw-away
// PKCS#12 key that verifies with its public half only; signing without a key
// or with a wrong password fails with a reason and no secret in it.

#include "game/services/sheets/jwt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/crypto/rsa_public_key.h"
#include "tests/services/sheets/sheets_test_support.h"

namespace jwt_test_cases {

using Vexmo::GoogleDriveAccess::JWT;
using Vexmo::GoogleDriveAccess::JWTSigningError;
using Vexmo::GoogleDriveAccess::SheetAccessSettings;

// Adds nothing to the shared fixture, whose content folder and settings supply the key file, its
// password and the service account.
class JwtTest : public sheets_testing::SheetsTest {};

TEST_F(JwtTest, TheClaimListsItsMembersInOrderWithoutBlanks) {
    // Built without arguments, the token takes its user, scope and audience from the settings in
    // force, so the addresses start with the test host.
    const JWT defaults;
    EXPECT_EQ(defaults.user, sheets_testing::kServiceAccount);
    EXPECT_EQ(defaults.scope, std::string(sheets_testing::kApiHost) + "/auth/drive.readonly");
    EXPECT_EQ(defaults.aud, std::string(sheets_testing::kApiHost) + "/oauth2/v3/token");
    EXPECT_EQ(defaults.expireSeconds, 3600);

    // The expiry is the issue time plus the lifetime, 1000 + 3600 = 4600, and "exp" is written
    // before "iat".
    const JWT jwt("iss@x", "the/scope", "https://aud", 1000);
    EXPECT_EQ(jwt.GetClaimJson(),
              R"({"iss":"iss@x","scope":"the/scope","aud":"https://aud","exp":4600,"iat":1000})");
    // The fifth argument replaces the default lifetime: 5 + 10 = 15. The setters return the object
    // so they can be chained, and the later scope "s2" takes the place of "s".
    JWT quoted("a\"b", "s", "u", 5, 10);
    quoted.SetUser("a\"b").SetScope("s2");
    EXPECT_EQ(quoted.GetClaimJson(), R"({"iss":"a\"b","scope":"s2","aud":"u","exp":15,"iat":5})")
        << "texts are JSON-escaped, not pasted";
}

TEST_F(JwtTest, Base64UrlDropsPaddingAndSwapsTheTwoSymbols) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // Each character carries six bits. The bytes fb ff bf split into 62, 63, 62, 63, which are the
    // two swapped symbols in turn. With only fb ff, the last four bits are filled up with zeros to
    // 60, which is '8'.
    const Case cases[] = {
        {"nothing", {}, ""},
        {"one byte, two characters", {0x66}, "Zg"},
        {"two bytes, three characters", {0x66, 0x6f}, "Zm8"},
        {"three bytes, four characters", {0x66, 0x6f, 0x6f}, "Zm9v"},
        {"'+' and '/' become '-' and '_'", {0xfb, 0xff, 0xbf}, "-_-_"},
        {"the same with padding dropped", {0xfb, 0xff}, "-_8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = JWT::EncodeToBase64Url(c.bytes);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.find('='), std::string::npos);
        // Decoding returns raw bytes in a string, so the comparison holds for values that are not
        // readable text.
        EXPECT_EQ(JWT::DecodeFromBase64Url(text), std::string(c.bytes.begin(), c.bytes.end()));
    }
    EXPECT_EQ(JWT::EncodeToBase64Url(std::string_view("foo")), "Zm9v");
    // A lone character has six bits, too few for one byte, and '!' is outside the alphabet. Either
    // input throws; the good "Zm9v" in front is not returned as a partial result.
    EXPECT_THROW((void)JWT::DecodeFromBase64Url("a"), std::invalid_argument);
    EXPECT_THROW((void)JWT::DecodeFromBase64Url("Zm9v!"), std::invalid_argument);
}

TEST_F(JwtTest, ThePackedTokenIsSignedWithTheKeysPrivateHalf) {
    // A fixed issue time keeps the token independent of the clock.
    const JWT jwt(sheets_testing::kServiceAccount, "scope", "aud", 1'700'000'000);
    const std::string packed = jwt.Get();
    // Asserted first, because the cuts below rely on exactly two dots.
    ASSERT_EQ(std::count(packed.begin(), packed.end(), '.'), 2);
    const std::size_t first = packed.find('.');
    const std::size_t second = packed.find('.', first + 1);
    EXPECT_EQ(JWT::DecodeFromBase64Url(packed.substr(0, first)), R"({"alg":"RS256","typ":"JWT"})");
    EXPECT_EQ(JWT::DecodeFromBase64Url(packed.substr(first + 1, second - first - 1)), jwt.GetClaimJson());

    const auto publicKey = engine::RsaPublicKey::FromPem(sheets_testing::ThrowawayKey::Get().PublicPem());
    ASSERT_TRUE(publicKey.HasValue()) << publicKey.Error();
    const std::string signature = JWT::DecodeFromBase64Url(packed.substr(second + 1));
    const std::vector<std::uint8_t> signatureBytes(signature.begin(), signature.end());
    // 256 bytes times 8 bits is 2048; an RSA signature is as long as its modulus.
    EXPECT_EQ(signatureBytes.size(), 256U) << "a 2048-bit modulus";
    EXPECT_TRUE(publicKey.Value().VerifySha256(packed.substr(0, second), signatureBytes));
    // Keeps the real header with its dot and swaps in another claim. The old signature must then
    // fail, which shows that it is bound to the claim and not just to the key.
    const std::string otherClaim =
        JWT::EncodeToBase64Url(JWT("someone@else", "scope", "aud", 1).GetClaimJson());
    EXPECT_FALSE(publicKey.Value().VerifySha256(packed.substr(0, first + 1) + otherClaim, signatureBytes));
}

TEST_F(JwtTest, WithoutAUsableKeyTheTokenCannotBeSigned) {
    // Each row spoils one thing, either the key file in the content folder or the password,
    // through a function without captures.
    struct Case {
        const char* name;
        void (*arrange)(const std::filesystem::path& content);
    };
    const Case cases[] = {
        {"no key in the content",
         [](const std::filesystem::path& content) { std::filesystem::remove(content / "key.bytes"); }},
        {"a wrong password",
         [](const std::filesystem::path&) {
             SheetAccessSettings::SetCertificatePassword("not-the-password");
         }},
        {"no password handed over",
         [](const std::filesystem::path&) { SheetAccessSettings::SetCertificatePassword(""); }},
        {"damaged bytes",
         [](const std::filesystem::path& content) {
             sheets_testing::WriteBytes(content / "key.bytes", {1, 2, 3, 4});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a good key and password, since the row before has removed or
        // overwritten one of them. Without this, a row could fail for its predecessor's reason.
        sheets_testing::WriteBytes(content.path() / "key.bytes",
                                   sheets_testing::ThrowawayKey::Get().Pkcs12(sheets_testing::kKeyPassword));
        SheetAccessSettings::SetCertificatePassword(sheets_testing::kKeyPassword);
        c.arrange(content.path());
        try {
            (void)JWT("a", "b", "c", 0).Get();
            // Reached only if Get() returns. An exception of another type is not caught here and
            // fails the test too.
            ADD_FAILURE() << "signed without a usable key";
        } catch (const JWTSigningError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Cannot sign", 0), 0U) << message;
            // The reason may end up in logs or on screen, so the password must not appear in it.
            EXPECT_EQ(message.find(sheets_testing::kKeyPassword), std::string::npos) << message;
        }
    }
}

}  // namespace jwt_test_cases
