#pragma once
// Canvas text. Recorded, not drawn; what the layout reads is measured:
//   pixel size  = fontSize, or the font's native size when 0 (16 without a font);
//   preferredWidth  = the widest line, unwrapped, × ceil(size / 2);
//   preferredHeight = the number of lines × size × lineSpacing, the text
//                     wrapped at the rectangle's width when horizontalOverflow
//                     is Wrap (text_measure.h); an empty text is one line.
// With supportRichText the tags b, i, color and size take no room. The
// preferred sizes ignore resizeTextForBestFit, as the layout does; best fit
// is recorded only.

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
public:  // layout
    [[nodiscard]] int pixelSize() const noexcept;
    [[nodiscard]] float preferredWidth() const;
    [[nodiscard]] float preferredHeight() const;

public:  // set-up; text is UTF-8
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
