#pragma once
// A font as the text renderers use it: a native size, a material that shows
// its glyph texture, and the record of which characters were rendered into
// that texture. Glyphs are monospace: at a pixel size s a glyph is s high and
// advances ceil(s / 2) pixels, the metric the text mesh layout also uses.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/render/material.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Pixel metrics of one glyph in the font texture; baseline at y = 0.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int glyphWidth = 0;
    int glyphHeight = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
};

class Font {
public:
    explicit Font(std::string name, int nativeSize = 16);

public:  // the glyph texture
    // Renders the characters of `text` (UTF-8) into the texture at `size`
    // (0: the native size) in `style`. Recorded; characters the font does not
    // have are skipped.
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // True, with the metrics, when the character was rendered at that size
    // and style; false (and `info` untouched) otherwise.
    [[nodiscard]] bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0,
                                        FontStyle style = FontStyle::Normal) const;
    // Whether the font's character set covers it.
    [[nodiscard]] bool HasCharacter(char32_t character) const;

public:  // set-up
    [[nodiscard]] int fontSize() const noexcept { return nativeSize; }
    // The characters this font covers; empty (the default) covers every
    // printable character.
    void SetCharacterSet(std::u32string_view characters);

public:  // the record
    struct Request {
        std::string text;
        int size;
        FontStyle style;
    };
    [[nodiscard]] const std::vector<Request>& Requests() const noexcept { return requests; }
    // Distinct (character, size, style) glyphs in the texture.
    [[nodiscard]] size_t GlyphCount() const noexcept { return glyphs.size(); }

public:
    std::string name;
    std::shared_ptr<Material> material;

private:
    [[nodiscard]] static unsigned long long GlyphKey(char32_t character, int size, FontStyle style) noexcept;
    [[nodiscard]] int PixelSize(int size) const noexcept { return size > 0 ? size : nativeSize; }

    int nativeSize;
    std::u32string characterSet;
    std::vector<Request> requests;
    std::unordered_set<unsigned long long> glyphs;
};

}  // namespace engine
