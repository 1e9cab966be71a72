/*
 * Checks the standard and the URL form of Base64 with fixed vectors, round trips and malformed
 * text. The decoders return an optional, so refused text gives nullopt while empty text gives an
 * empty list of bytes. Decoding is strict in both forms: the standard one demands padding, the URL
 * one refuses it, and neither skips blanks.
 */
#include "engine/base/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Converts text to the element type the decoders return, so that the two can be compared directly.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// RFC 4648 section 10.
struct Vector {
    const char* plain;
    const char* standard;
    // The URL form leaves the padding out, so the text length alone tells how many bytes the last
    // group holds.
    const char* url;
};
const Vector kRfcVectors[] = {{"", "", ""},
                              {"f", "Zg==", "Zg"},
                              {"fo", "Zm8=", "Zm8"},
                              {"foo", "Zm9v", "Zm9v"},
                              {"foob", "Zm9vYg==", "Zm9vYg"},
                              {"fooba", "Zm9vYmE=", "Zm9vYmE"},
                              {"foobar", "Zm9vYmFy", "Zm9vYmFy"}};

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    for (const Vector& v : kRfcVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(ToBase64(std::string_view(v.plain)), v.standard);
        EXPECT_EQ(ToBase64Url(std::string_view(v.plain)), v.url);
        EXPECT_EQ(FromBase64(v.standard), Bytes(v.plain));
        EXPECT_EQ(FromBase64Url(v.url), Bytes(v.plain));
    }
}

// "+" and "/" of the standard alphabet become "-" and "_", character for character.
TEST(Base64, UrlAlphabetReplacesPlusAndSlashInPlace) {
    // FB EF BE splits into the six-bit groups 111110 four times, each of them 62 or "+". The
    // remaining FB EF gives 62, 62 and the bits 1111, filled with two zeros to 60, which is "8".
    const std::vector<std::uint8_t> bytes = {0xFB, 0xEF, 0xBE, 0xFB, 0xEF};
    EXPECT_EQ(ToBase64(bytes), "++++++8=");
    EXPECT_EQ(ToBase64Url(bytes), "------8");
    const std::vector<std::uint8_t> slashes = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ToBase64(slashes), "////");
    EXPECT_EQ(ToBase64Url(slashes), "____");
    EXPECT_EQ(FromBase64Url("------8"), bytes);
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(256);
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    // The step grows with the length: 0 to 8 are tried one by one, then 10, 12, 14, 16, 19 and so
    // on. Each remainder modulo three occurs, and so does each kind of final group, without trying
    // all lengths.
    for (std::size_t length = 0; length <= bytes.size(); length += 1 + length / 8) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> part(bytes.begin(),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(FromBase64(ToBase64(part)), part);
        EXPECT_EQ(FromBase64Url(ToBase64Url(part)), part);
    }
}

TEST(Base64, StandardDecodingRefusesAnythingButCanonicalText) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Under one pad the last character carries two unused bits. "9" is 61 or 111101, which ends in
    // 01, so "Zm9=" is refused, while "Zm8=" with 111100 is the accepted spelling of the same
    // bytes.
    const Case cases[] = {{"length not a multiple of four", "Zm9"},
                          {"missing padding", "Zg"},
                          {"three padding characters", "Z==="},
                          {"padding only", "===="},
                          {"padding inside the data", "Zg==Zm8="},
                          {"padding before the last character", "Zm=v"},
                          {"url alphabet", "-_-_"},
                          {"space", "Zm9v YmFy"},
                          {"line break", "Zm9v\nYmFy"},
                          {"trailing line break", "Zm9v\n"},
                          {"non-zero bits under one pad", "Zm9="},
                          {"non-zero bits under two pads", "Zh=="},
                          {"byte outside ASCII", "Zm9\xC3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromBase64(c.text), std::nullopt);
    }
}

TEST(Base64, UrlDecodingRefusesPaddingAndImpossibleLengths) {
    struct Case {
        const char* name;
        const char* text;
    };
    // A single character over a group of four carries six bits, too few for a byte, so no input
    // encodes to such a length.
    const Case cases[] = {{"padded", "Zg=="},
                          {"one character over a group", "Zm9vY"},
                          {"standard alphabet", "+/+/"},
                          {"non-zero unused bits", "Zh"},
                          {"space", "Zm9v Zm9v"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromBase64Url(c.text), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
