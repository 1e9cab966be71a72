/*
 * Initialises a label once and works out its scale.
 */
#include "game/data/font_label.h"

#include "game/data/label_text.h"

void FontLabel::AutoInit() {
    if (initialized) return;
    Init();
    // Skipped when Init has already led to a refresh.
    if (!refreshed) Refresh();
}

void FontLabel::Refresh() {
    RefreshDisplay();
}

engine::Vector3 FontLabel::GetFontSize() const {
    return baseSize * label_text::SizeFactor(languageAltFontSizeOvverides, textSizeMod);
}
