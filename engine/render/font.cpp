/*
 * Keeps a record of requested glyphs and derives their metrics from the pixel size alone. A
 * request stores one packed key per covered character, and GetCharacterInfo succeeds only for a
 * key already stored, so text must be requested at the same size and style before it is measured.
 */
#include "engine/render/font.h"

#include <algorithm>

#include "engine/render/utf8.h"

namespace engine {
namespace {

// Leaves out the control ranges: below 0x20, 0x7F, and 0x80 to 0x9F.
bool IsPrintable(char32_t character) noexcept {
    return character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0);
}

}  // namespace

Font::Font(std::string name, int nativeSize) : name(std::move(name)), nativeSize(nativeSize) {}

unsigned long long Font::GlyphKey(char32_t character, int size, FontStyle style) noexcept {
    // 21 bits of code point, 8 of style, the rest the size.
    return (static_cast<unsigned long long>(static_cast<unsigned>(size)) << 29) |
           (static_cast<unsigned long long>(style) << 21) |
           static_cast<unsigned long long>(character & 0x1FFFFF);
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    requests.push_back(Request{std::string(text), size, style});
    // Size 0 is resolved before the key is made, so it shares glyphs with an explicit native size;
    // the recorded request keeps the 0.
    const int pixels = PixelSize(size);
    for (const char32_t character : DecodeUtf8(text)) {
        if (HasCharacter(character)) glyphs.insert(GlyphKey(character, pixels, style));
    }
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) const {
    const int pixels = PixelSize(size);
    if (!glyphs.contains(GlyphKey(character, pixels, style))) return false;
    // Half the size, rounded up: 15 pixels advance by 8.
    const int advance = (pixels + 1) / 2;
    info = CharacterInfo{character, pixels, style, advance, advance, pixels, 0, advance, 0, pixels};
    return true;
}

bool Font::HasCharacter(char32_t character) const {
    if (characterSet.empty()) return IsPrintable(character);
    return characterSet.find(character) != std::u32string::npos;
}

void Font::SetCharacterSet(std::u32string_view characters) {
    characterSet = characters;
}

}  // namespace engine
