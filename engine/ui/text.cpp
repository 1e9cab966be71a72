/*
 * Estimates the space a text wants from its pixel size, by letting TextMeasure split the visible
 * text into lines.
 */
#include "engine/ui/text.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_measure.h"

namespace engine {
namespace {

constexpr int kNativeSizeWithoutFont = 16;

}  // namespace

int Text::pixelSize() const noexcept {
    // A fontSize of 0 or less means the font's own size.
    if (fontSize > 0) return fontSize;
    return font ? font->fontSize() : kNativeSizeWithoutFont;
}

float Text::preferredWidth() const {
    const float advance = TextMeasure::Advance(pixelSize());
    return TextMeasure::Width(TextMeasure::Lines(TextMeasure::Visible(text, supportRichText), advance, 0),
                              advance);
}

float Text::preferredHeight() const {
    const float advance = TextMeasure::Advance(pixelSize());
    const auto* rect = GetComponent<RectTransform>();
    // Wrapping uses the rectangle's present width, so the height is only right once the width has
    // settled.
    const float wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap && rect != nullptr ? rect->rect().width : 0.0f;
    const size_t lines =
        TextMeasure::Lines(TextMeasure::Visible(text, supportRichText), advance, wrapWidth).size();
    // Three lines at 16 pixels with a spacing of 1 give 48.
    return static_cast<float>(lines) * static_cast<float>(pixelSize()) * lineSpacing;
}

}  // namespace engine
