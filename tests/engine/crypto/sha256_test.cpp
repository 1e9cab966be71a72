/*
 * Compares Sha256 digests with published examples and checks that its text and byte overloads
 * agree.
 */
#include "engine/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/crypto/hex.h"

namespace engine {
namespace {

using test::ToHex;

TEST(Sha256, MatchesTheFipsExamples) {
    struct Case {
        const char* name;
        std::string message;
        const char* digest;
    };
    // The 56-byte message needs a second 64-byte block, because padding adds at least 9 bytes. The
    // million bytes fill exactly 15625 blocks, so their padding takes a block of its own.
    const Case cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"one million a", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(Sha256(c.message)), c.digest);
        EXPECT_EQ(Sha256(c.message), Sha256(test::BytesOf(c.message)));
    }
}

}  // namespace
}  // namespace engine
