#pragma once
// Puts a text mesh under the translation store: the mesh gets the current
// language family's font and a scale made of its authored base scale, the
// family's size factor, an optional factor of the current language and the
// size modifier of the text it shows. Registered with LangChangeHandler while
// active, so a language change applies the new font and scale.
//
// Sizes are scales: the mesh is drawn at its font's native size, and a font
// size f stands for a uniform local scale of 0.01 × f / 80.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/text_mesh.h"
#include "game/core/dictionary_string_float.h"
#include "game/data/lang_change_handler.h"

class StringData;
struct TextData;

class FontLabel : public engine::Component, public ILangUpdatable {
public:  // engine callbacks
    // Runs AutoInit.
    void OnConstruct() override;

public:  // ILangUpdatable; the activation pair doubles as the engine callbacks
    // Init, then Refresh; LangChangeHandler calls it after a language change.
    void RefreshText() override;
    // Registers, refreshes the text when refreshOnActivation, and applies
    // font and scale in any case: a label that was inactive during a language
    // change catches up here.
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the kinds' slots, in the game's order
    virtual void AutoInit();
    // Finds the text mesh again when it is gone, Init, CheckFont.
    virtual void Refresh();
    // The local scale to apply.
    [[nodiscard]] virtual engine::Vector3 GetFontSize() const;

public:  // commands
    // Once: takes the text mesh (authored, else the one on this object) and
    // its local scale as the base scale.
    void Init();
    // The current font and the scale; nothing at all with usesOnlyMainFont.
    void CheckFont();
    // Applies a captured layout and takes its override size and language
    // factors. A language named twice throws the dictionary's duplicate-key
    // error at its second entry; the factors before it stay.
    void SetData(const TextData& data);
    // Turns a font-size-based mesh into a scale-based one: font size 0, scale
    // multiplied by the old size / 80. A font size of 0 changes nothing.
    void Rescale();

public:  // queries
    [[nodiscard]] float GetTextSizeMod() const noexcept { return textSizeMod; }

public:  // authored, or filled by the label
    engine::Ref<engine::TextMesh> display;
    bool initialized = false;
    bool refreshed = false;         // font and scale applied at least once
    bool usesOnlyMainFont = false;  // keep the authored font and scale
    int altFontSizeOverride = -1;   // font size of the override size rule
    bool refreshOnActivation = false;
    float textSizeMod = 1.0f;
    DictionaryStringFloat languageAltFontSizeOvverides;  // stored name, as spelled; language id to factor
    engine::Vector3 baseSize = engine::Vector3::one();
    bool useOverrideSize = false;  // scale from altFontSizeOverride (the kinds with an id)

protected:  // shared by the kinds that show looked-up texts, which make them public
    // Shows a literal text at size modifier 1.
    void UpdateText(std::string_view text);
    void UpdateTextAndSize(const StringData& data);
    // The transparency of the mesh's colour; 0 without a mesh.
    void SetAlpha(float alpha);
    [[nodiscard]] float GetAlpha() const;

protected:
    // The AutoInit of the kinds with an id: nothing when initialised or
    // without an id, so that a label authored without one loads no text.
    void AutoInitWithId(std::string_view textId);
    // The rule of the kinds that show looked-up texts: with useOverrideSize
    // the scale of altFontSizeOverride, else the base scale, times the factors.
    [[nodiscard]] engine::Vector3 OverridableFontSize() const;
    // The id's text formatted with the arguments, after its size modifier was
    // taken and font and scale applied. A pattern that does not fit throws
    // engine::FormatError before anything changed.
    [[nodiscard]] std::string FormattedText(std::string_view textId,
                                            const std::vector<std::string>& parameters);
    // The text mesh shows `text`; nothing without one.
    void Show(std::string_view text);
};
