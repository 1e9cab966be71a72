#include "engine/crypto/pbkdf2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/engine/crypto/hex.h"

namespace engine {
namespace {

using test::BytesOf;
using test::ToHex;

// RFC 6070. Its 16 777 216-iteration case is left out: it takes seconds and checks
// nothing the 4096-iteration cases do not.
TEST(Pbkdf2HmacSha1, MatchesTheRfc6070Vectors) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    const Case cases[] = {
        {"one iteration", "password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"two iterations", "password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"4096 iterations", "password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"longer than one hash", "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"NUL inside password and salt", "pass\0word"s, "sa\0lt"s, 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(Pbkdf2HmacSha1(c.password, BytesOf(c.salt), c.iterations, c.length)), c.key);
    }
}

// The content cipher keeps the first 8 bytes of a longer derivation; PBKDF2's first block
// does not depend on the requested length, so the short request must be its prefix.
TEST(Pbkdf2HmacSha1, AShortKeyIsThePrefixOfALongOne) {
    const std::vector<std::uint8_t> salt = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto longKey = Pbkdf2HmacSha1("plumcrater", salt, 1000, 20);
    const auto shortKey = Pbkdf2HmacSha1("plumcrater", salt, 1000, 8);
    EXPECT_EQ(shortKey, std::vector<std::uint8_t>(longKey.begin(), longKey.begin() + 8));
}

TEST(Pbkdf2HmacSha1, NonsenseArgumentsAreBugs) {
    const std::vector<std::uint8_t> salt = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_THROW(static_cast<void>(Pbkdf2HmacSha1("p", salt, 0, 8)), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(Pbkdf2HmacSha1("p", salt, 1, 0)), std::invalid_argument);
}

}  // namespace
}  // namespace engine
