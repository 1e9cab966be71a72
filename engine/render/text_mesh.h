#pragma once
// 3-D text, drawn by the MeshRenderer on the same object (which reports the
// laid-out block as its bounds).
//
// Layout (monospace, in the object's local units):
//   em     = characterSize × size / 10, size = fontSize, or the font's native
//            size when fontSize is 0 (16 without a font); a <size=n> tag sets
//            the size of the characters it holds;
//   a character (a tab too) advances em / 2; a line is em × lineSpacing
//            high (its largest em); a <quad …/> tag is one character cell;
//            other control characters take no room;
//   the block is as wide as its longest line and as high as its lines;
//   `alignment` places each line within the block, `anchor` places the block
//            so that the anchor point sits at the local origin; z = offsetZ.
// With richText the tags b, i, color, size, material and quad are read and
// not shown; any other text in angle brackets is shown as it stands.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:  // layout results
    // The laid-out block in local space; zero size at the anchor for empty text.
    [[nodiscard]] Bounds LocalBounds() const;
    // The text as shown, one code point per cell and '\n' between lines: tags
    // removed when richText is on, a quad as U+FFFC.
    [[nodiscard]] std::u32string VisibleText() const;
    [[nodiscard]] int LineCount() const;

public:  // recorded; text is UTF-8
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 0;  // 0: the font's native size
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    bool richText = true;
    float offsetZ = 0.0f;
    int tabSize = 4;  // recorded; a tab is laid out as one cell

private:
    // The block's size at the last layout, with what that layout read.
    struct LaidOutBlock {
        bool valid = false;
        std::string text;
        bool richText = true;
        float baseSize = 0;
        float characterSize = 0;
        float lineSpacing = 0;
        float width = 0;
        float height = 0;
    };
    mutable LaidOutBlock laidOut;
};

}  // namespace engine
