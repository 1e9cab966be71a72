/*
 * Packs bytes into six-bit characters and unpacks them again, with one encoder and one decoder
 * serving both alphabets. The ToBase64 and ToBase64Url overloads pass Encode an alphabet and a
 * padding choice. On the way back, FromBase64 strips the padding and FromBase64Url passes its text
 * on unchanged, so DecodeData sees "=" only as a bad character. The lookup tables are derived from
 * the alphabets at compile time, which keeps the two directions in step.
 */
#include "engine/base/base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr int kNotInAlphabet = -1;

using DecodeTable = std::array<int, 256>;

constexpr DecodeTable MakeDecodeTable(std::string_view alphabet) {
    DecodeTable table{};
    // Zero is the value of 'A', so without this fill every foreign character would decode as 'A'.
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr DecodeTable kStandardTable = MakeDecodeTable(kStandardAlphabet);
constexpr DecodeTable kUrlTable = MakeDecodeTable(kUrlAlphabet);

std::string Encode(std::span<const std::uint8_t> bytes, std::string_view alphabet, bool pad) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters. Unpadded text may
    // end up shorter.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 77, 97, 110, or 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    // Leftover bytes sit at the top of the group with zeros below. A lone 77 gives 19 and 16,
    // hence "TQ", padded to "TQ==".
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    if (rest == 2) text += alphabet[(group >> 6) & 63];
    if (pad) text.append(3 - rest, '=');
    return text;
}

// Decodes unpadded data characters; a final group of two or three characters carries one or
// two bytes, and the bits it holds beyond them must be zero so that every byte string has
// exactly one text.
std::optional<std::vector<std::uint8_t>> DecodeData(std::string_view text, const DecodeTable& table) {
    const std::size_t rest = text.size() % 4;
    // One character holds six bits, too few for a byte.
    if (rest == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int pending = 0;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte from 0x80 up could become a negative
        // index.
        const int value = table[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++pending == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            pending = 0;
        }
    }
    if (rest == 2) {
        // Two characters hold 12 bits, a byte and four spare ones. "TQ" gives 1232, and 1232 >> 4
        // is 77; "TR" sets a spare bit and is refused.
        if ((group & 0xF) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (rest == 3) {
        // Three characters hold 18 bits: two bytes and two spare bits.
        if ((group & 0x3) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

// The span borrows the characters of `text`, which must outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    return Encode(bytes, kStandardAlphabet, true);
}
std::string ToBase64(std::string_view bytes) {
    return ToBase64(AsBytes(bytes));
}
std::string ToBase64Url(std::span<const std::uint8_t> bytes) {
    return Encode(bytes, kUrlAlphabet, false);
}
std::string ToBase64Url(std::string_view bytes) {
    return ToBase64Url(AsBytes(bytes));
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    // Checked while the padding is still there, since DecodeData would accept a bare "TQ". Empty
    // text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // A third "=" or one inside the data is caught as a character outside the alphabet.
    return DecodeData(text.substr(0, text.size() - padding), kStandardTable);
}

std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text) {
    return DecodeData(text, kUrlTable);
}

}  // namespace engine
