#pragma once
// The monospace measure of UI text, the metric of the engine's fonts
// (font.h): at a pixel size s a character advances ceil(s / 2) pixels and a
// line is s × lineSpacing high. Canvas text and the immediate-mode layout
// both use it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasure {
public:
    [[nodiscard]] static float Advance(int pixelSize) noexcept;
    // The characters shown: with rich text the tags b, i, color and size
    // (opening and closing) are removed; any other text in angle brackets
    // stays as it is.
    [[nodiscard]] static std::u32string Visible(std::string_view utf8, bool richText);
    // The lines of shown text: split at '\n', then, when wrapWidth > 0, broken
    // greedily at blanks so that no line is wider than wrapWidth (a word that
    // is wider on its own is cut between characters). An empty text is one
    // empty line.
    [[nodiscard]] static std::vector<std::u32string> Lines(std::u32string_view visible, float advance,
                                                           float wrapWidth);
    // Width of the widest line × advance.
    [[nodiscard]] static float Width(const std::vector<std::u32string>& lines, float advance) noexcept;

    TextMeasure() = delete;
};

}  // namespace engine
