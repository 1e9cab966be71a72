#include "engine/crypto/secure_random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A generator stuck on one value (zeros, a fixed seed) would repeat itself; two 128-bit
// draws collide by chance with probability 2^-128.
TEST(SecureRandomBytes, GivesTheCountAskedForAndNeverRepeats) {
    EXPECT_TRUE(SecureRandomBytes(0).empty());
    const auto first = SecureRandomBytes(16);
    const auto second = SecureRandomBytes(16);
    EXPECT_EQ(first.size(), 16U);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace engine
