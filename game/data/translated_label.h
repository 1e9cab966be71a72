#pragma once
// What every translated label does to the text it drives, whether a text
// mesh (FontLabel and its kinds) or a canvas text (TextLabel): the lifecycle
// under LangChangeHandler, the font and scale of the current language, the
// captured layouts, and showing literal, looked-up and formatted texts.
//
// `Label` is the concrete label (FontLabel or TextLabel), whose AutoInit,
// Refresh and GetFontSize the lifecycle runs. Each label gets its own
// instance of this template, so the two labels share code but no base.
// Sizes are scales: a font size f stands for a uniform local scale of
// 0.01 × f / 80.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/core/dictionary_string_float.h"
#include "game/data/lang_change_handler.h"

class StringData;
struct TextData;

template <class Display, class Label>
class TranslatedLabel : public engine::Component, public ILangUpdatable {
public:  // engine callbacks
    // Runs the label's AutoInit.
    void OnConstruct() override;

public:  // ILangUpdatable; the activation pair doubles as the engine callbacks
    // Init, then the label's Refresh; LangChangeHandler calls it after a language change.
    void RefreshText() override;
    // Registers, refreshes the text when refreshOnActivation, and applies
    // font and scale in any case: a label that was inactive during a language
    // change catches up here.
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // Once: takes the display (authored, else the one on this object) and
    // its local scale as the base scale.
    void Init();
    // The current font and the label's scale; nothing at all with usesOnlyMainFont.
    void CheckFont();
    // Applies a captured layout and takes its override size and language
    // factors. A language named twice throws the dictionary's duplicate-key
    // error at its second entry; the factors before it stay.
    void SetData(const TextData& data);
    // Turns a font-size-based display into a scale-based one: font size 0,
    // scale multiplied by the old size / 80. A font size of 0 changes nothing.
    void Rescale();

public:  // queries
    [[nodiscard]] float GetTextSizeMod() const noexcept { return textSizeMod; }

public:  // authored, or filled by the label
    engine::Ref<Display> display;
    bool initialized = false;
    bool refreshed = false;         // font and scale applied at least once
    bool usesOnlyMainFont = false;  // keep the authored font and scale
    int altFontSizeOverride = -1;   // font size of the override size rule
    bool refreshOnActivation = false;
    float textSizeMod = 1.0f;
    DictionaryStringFloat languageAltFontSizeOvverides;  // stored name, as spelled; language id to factor
    engine::Vector3 baseSize = engine::Vector3::one();
    bool useOverrideSize = false;  // scale from altFontSizeOverride (the kinds with an id)

protected:  // the text operations; each label makes public the ones it offers
    // Shows a literal text at size modifier 1.
    void UpdateText(std::string_view text);
    void UpdateTextAndSize(const StringData& data);
    // The transparency of the display's colour; 0 without a display.
    void SetAlpha(float alpha);
    [[nodiscard]] float GetAlpha() const;

protected:  // steps of the labels' own operations
    // The AutoInit of the labels with an id: nothing when initialised or
    // without an id, so that a label authored without one loads no text.
    void AutoInitWithId(std::string_view textId);
    // Finds the display again when it is gone, Init, CheckFont.
    void RefreshDisplay();
    // The rule of the labels with an id: with useOverrideSize the scale of
    // altFontSizeOverride, else the base scale, times the factors.
    [[nodiscard]] engine::Vector3 OverridableFontSize() const;
    // The id's text at its size modifier; "#FOARGH" when the fetch fails.
    void ShowTextOf(std::string_view textId);
    // `text` at the size modifier of textId's record; an empty textId keeps the modifier.
    void ShowWithSizeOf(std::string_view text, std::string_view textId);
    // The id's text formatted; "#FOARGH" for a pattern that does not fit,
    // which keeps the size modifier. An empty id only applies font and scale.
    void ShowFormatted(std::string_view textId, const std::vector<std::string>& parameters);
    // The same text answered while the display keeps its own; "#ARGH" for an empty id.
    [[nodiscard]] std::string AnswerFormatted(std::string_view textId,
                                              const std::vector<std::string>& parameters);
    // The id's text formatted with the arguments, after its size modifier was
    // taken and font and scale applied; none, before anything changed, for a
    // pattern that does not fit.
    [[nodiscard]] std::optional<std::string> FormattedText(std::string_view textId,
                                                           const std::vector<std::string>& parameters);
    // The display shows `text`; nothing without one.
    void Show(std::string_view text);

private:
    [[nodiscard]] Label& label() noexcept { return static_cast<Label&>(*this); }
    [[nodiscard]] const Label& label() const noexcept { return static_cast<const Label&>(*this); }
};
