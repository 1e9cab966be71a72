#pragma once
// A translated text mesh bound to a string id: it shows the id's text in the
// current language, formatted with arguments where asked, at the scale of
// its FontLabel rules, and looks the id up again after a language change.
// Arguments arrive in their text forms.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/font_label.h"

class StringLabel : public FontLabel {
public:  // FontLabel's slots
    // Nothing without an id: a label authored without one stays
    // uninitialised until one of its operations runs.
    void AutoInit() override;
    // FontLabel's refresh, then the id's text and size modifier; an empty id
    // keeps the shown text. A failure shows "#FOARGH".
    void Refresh() override;
    // With useOverrideSize the scale of altFontSizeOverride, else the base
    // scale, times the family, language and text factors.
    [[nodiscard]] engine::Vector3 GetFontSize() const override;

public:  // texts
    void RefreshWithId(std::string_view textId);
    // The id becomes empty and nothing is shown.
    void Clear();
    // A literal text at size modifier 1; the id stays.
    using FontLabel::UpdateText;
    using FontLabel::UpdateTextAndSize;
    // Shows `text` (not the looked-up one) with the size modifier of
    // `textID`'s record; an empty textID keeps the size modifier.
    void UpdateTextAndSize(std::string_view text, std::string_view textID);
    // The id's text formatted with the arguments; a pattern that does not fit
    // shows "#FOARGH" and keeps the size modifier. An empty id only applies
    // font and scale.
    void RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters);
    // As RefreshWithParams, but the text is answered and the mesh keeps its
    // own; "#ARGH" for an empty id, "#FOARGH" for a pattern that does not fit.
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId,
                                                   const std::vector<std::string>& parameters);
    // One argument: `parameter` in `color` ("<color=" color ">" parameter "</color>").
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId, std::string_view color,
                                                   std::string_view parameter);

public:  // transparency of the mesh's colour
    using FontLabel::GetAlpha;
    using FontLabel::SetAlpha;

public:  // authored, or set by the operations
    std::string id;
};
