#pragma once
// The translated label of a canvas text, StringLabel's counterpart for the
// canvas interface: it shows a string id's text in the current language,
// takes the current family's font, scales the element from its base scale
// and follows language changes while active. A class of its own; it shares
// only the sizing and formatting rules (label_text.h) with the text-mesh labels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "game/core/dictionary_string_float.h"
#include "game/data/lang_change_handler.h"

class StringData;
struct TextData;

class TextLabel final : public engine::Component, public ILangUpdatable {
public:  // engine callbacks
    // Runs AutoInit.
    void OnConstruct() override;

public:  // ILangUpdatable; the activation pair doubles as the engine callbacks
    void RefreshText() override;
    // Registers, refreshes the text when refreshOnActivation, and applies
    // font and scale in any case.
    void OnActivated() override;
    void OnDeactivated() override;

public:  // set-up
    // Nothing when initialised or without an id; else Init, then Refresh
    // when font and scale were never applied.
    void AutoInit();
    // Once: takes the canvas text (authored, else the one on this object) and
    // its local scale as the base scale.
    void Init();
    // Finds the element again when it is gone, applies font and scale, then
    // shows the id's text; an empty id keeps the text. A failure shows "#FOARGH".
    void Refresh();
    // The current font and the scale; nothing at all with usesOnlyMainFont.
    void CheckFont();
    // With useOverrideSize the scale of altFontSizeOverride, else the base
    // scale, times the family, language and text factors.
    [[nodiscard]] engine::Vector3 GetFontSize() const;
    [[nodiscard]] float GetTextSizeMod() const noexcept { return textSizeMod; }
    // Font size 0, scale multiplied by the old size / 80; size 0 changes nothing.
    void Rescale();
    // Applies a captured layout and takes its override size and language
    // factors; a language named twice throws at its second entry.
    void SetData(const TextData& data);

public:  // texts, as StringLabel's
    void Clear();
    void RefreshWithId(std::string_view textId);
    void UpdateText(std::string_view text);
    void UpdateTextAndSize(const StringData& data);
    void UpdateTextAndSize(std::string_view text, std::string_view textID);
    void RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters);
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId,
                                                   const std::vector<std::string>& parameters);
    [[nodiscard]] std::string getRefreshWithParams(std::string_view textId, std::string_view color,
                                                   std::string_view parameter);

public:  // transparency of the element's colour
    void SetAlpha(float alpha);
    // 0 without an element.
    [[nodiscard]] float GetAlpha() const;

public:  // authored, or filled by the label
    std::string id;
    engine::Ref<engine::Text> display;
    bool initialized = false;
    bool refreshed = false;
    bool usesOnlyMainFont = false;
    int altFontSizeOverride = -1;
    bool refreshOnActivation = false;
    float textSizeMod = 1.0f;
    DictionaryStringFloat languageAltFontSizeOvverides;  // stored name, as spelled
    engine::Vector3 baseSize = engine::Vector3::one();
    bool useOverrideSize = false;

private:
    // As FontLabel's: the id's text formatted, its size modifier taken, font
    // and scale applied; a pattern that does not fit throws first.
    [[nodiscard]] std::string FormattedText(const std::vector<std::string>& parameters);
    void Show(std::string_view text);
};
