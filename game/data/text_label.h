#pragma once
// The translated label of a canvas text, StringLabel's counterpart for the
// canvas interface: it shows a string id's text in the current language,
// takes the current family's font, scales the element from its base scale
// and follows language changes while active. A class of its own, unrelated
// to the text-mesh labels; it runs the same TranslatedLabel steps on its
// canvas text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "game/data/translated_label.h"

class TextLabel final : public TranslatedLabel<engine::Text, TextLabel> {
public:  // set-up
    // Nothing when initialised or without an id; else Init, then Refresh
    // when font and scale were never applied.
    void AutoInit();
    // Finds the element again when it is gone, applies font and scale, then
    // shows the id's text; an empty id keeps the text. A failure shows "#FOARGH".
    void Refresh();
    // With useOverrideSize the scale of altFontSizeOverride, else the base
    // scale, times the family, language and text factors.
    [[nodiscard]] engine::Vector3 GetFontSize() const;

public:  // texts, as StringLabel's
    void Clear();
    void RefreshWithId(std::string_view textId);
    using TranslatedLabel::UpdateText;
    using TranslatedLabel::UpdateTextAndSize;
    void UpdateTextAndSize(std::string_view text, std::string_view textID);
    void RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters);
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId,
                                                   const std::vector<std::string>& parameters);
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId, std::string_view color,
                                                   std::string_view parameter);

public:  // transparency of the element's colour; 0 without an element
    using TranslatedLabel::GetAlpha;
    using TranslatedLabel::SetAlpha;

public:  // authored, or set by the operations
    std::string id;
};

extern template class TranslatedLabel<engine::Text, TextLabel>;
