/*
 * Runs the steps that put a translated text on a text mesh or canvas text, calling the concrete
 * label through label() for its own Refresh and GetFontSize. Init records the element's scale
 * once; CheckFont then applies the current font and a scale worked out from that record or the
 * override size. Operations that change the size factor store it in textSizeMod before CheckFont,
 * because the scale depends on it. An active label is registered with LangChangeHandler and so
 * follows language changes.
 */
#include "game/data/translated_label.h"

#include <exception>
#include <memory>

#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/data/font_label.h"
#include "game/data/label_text.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_label.h"
#include "game/data/text_mesh_extensions.h"
#include "game/economy/text_data.h"

template <class Display, class Label>
void TranslatedLabel<Display, Label>::OnConstruct() {
    label().AutoInit();
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::RefreshText() {
    Init();
    label().Refresh();
}

// An inactive label is unregistered and can miss a language change, so CheckFont runs at every
// activation; the text is renewed only with refreshOnActivation.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::OnActivated() {
    LangChangeHandler::Register(*this);
    if (refreshOnActivation) {
        Init();
        label().Refresh();
    }
    CheckFont();
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
}

// Must run before the first scaling: a baseSize read after CheckFont would already hold the
// factors, and they would be multiplied in again.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::Init() {
    if (initialized) return;
    if (!display) display = GetComponent<Display>();
    if (display) baseSize = display->transform().localScale();
    initialized = true;
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::CheckFont() {
    if (usesOnlyMainFont) return;
    Init();
    Display* shown = display.Get();
    // An authoring fault, not worth a failure: there is nothing to size.
    if (shown == nullptr) return;
    const std::shared_ptr<engine::Font> font = StringManager::CurrentFont();
    // There is no font before a family is loaded; the element then keeps its own.
    if (font && shown->font != font) shown->font = font;
    shown->transform().SetLocalScale(label().GetFontSize());
    refreshed = true;
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::SetData(const TextData& data) {
    // Throws without an element, before the overrides below change.
    TextMeshExtensions::SetData(display.Get(), data);
    altFontSizeOverride = data.fontLabelOverride;
    languageAltFontSizeOvverides = DictionaryStringFloat();
    for (const auto& [language, factor] : data.languageAltFontSizeOverrides)
        languageAltFontSizeOvverides.Add(language, factor);
}

// Moves the font size into the scale: a size of half the reference turns a scale of 2 into 1. The
// zeroed fontSize makes a second call do nothing. baseSize is not updated, so a rescale after Init
// does not enter it.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::Rescale() {
    Display* shown = display.Get();
    if (shown == nullptr || shown->fontSize == 0) return;
    const float oldSize = static_cast<float>(shown->fontSize);
    shown->fontSize = 0;
    shown->transform().SetLocalScale(shown->transform().localScale() *
                                     (oldSize / label_text::kReferenceFontSize));
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::UpdateText(std::string_view text) {
    // Drops the size factor of the text shown before.
    textSizeMod = 1.0f;
    CheckFont();
    Show(text);
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::UpdateTextAndSize(const StringData& data) {
    textSizeMod = data.sizeMod();
    CheckFont();
    Show(data.text);
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::SetAlpha(float alpha) {
    if (Display* shown = display.Get()) shown->color.a = alpha;
}

template <class Display, class Label>
float TranslatedLabel<Display, Label>::GetAlpha() const {
    const Display* shown = display.Get();
    return shown != nullptr ? shown->color.a : 0.0f;
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::AutoInitWithId(std::string_view textId) {
    if (initialized || textId.empty()) return;
    Init();
    if (!refreshed) label().Refresh();
}

// An element found again after the first Init is scaled from the baseSize recorded then.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::RefreshDisplay() {
    if (!display) display = GetComponent<Display>();
    Init();
    CheckFont();
}

// Starts from a stored size, not the element's current scale, so repeated calls do not compound: a
// base of 0.5 with a factor of 0.8 gives 0.4 every time.
template <class Display, class Label>
engine::Vector3 TranslatedLabel<Display, Label>::OverridableFontSize() const {
    const engine::Vector3 size =
        useOverrideSize ? label_text::ScaleOfFontSize(static_cast<float>(altFontSizeOverride)) : baseSize;
    return size * label_text::SizeFactor(languageAltFontSizeOvverides, textSizeMod);
}

// Needs a non-empty id, since GetData gives none for an empty one. When the lookup throws, the old
// size factor and scale stay and only the text changes.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::ShowTextOf(std::string_view textId) {
    try {
        const std::shared_ptr<StringData> data = StringManager::GetData(textId);
        textSizeMod = data->sizeMod();
        CheckFont();
        Show(data->text);
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

// An empty id keeps the present size factor. A failed lookup reaches the caller before anything
// changes, unlike in ShowTextOf.
template <class Display, class Label>
void TranslatedLabel<Display, Label>::ShowWithSizeOf(std::string_view text, std::string_view textId) {
    if (!textId.empty()) textSizeMod = StringManager::GetData(textId)->sizeMod();
    CheckFont();
    Show(text);
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::ShowFormatted(std::string_view textId,
                                                    const std::vector<std::string>& parameters) {
    if (textId.empty()) {
        CheckFont();
        return;
    }
    try {
        const std::optional<std::string> text = FormattedText(textId, parameters);
        Show(text ? *text : label_text::kFailedText);
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

template <class Display, class Label>
std::string TranslatedLabel<Display, Label>::AnswerFormatted(std::string_view textId,
                                                             const std::vector<std::string>& parameters) {
    if (textId.empty()) return std::string(label_text::kNoIdText);
    try {
        return FormattedText(textId, parameters).value_or(std::string(label_text::kFailedText));
    } catch (const std::exception&) {
        return std::string(label_text::kFailedText);
    }
}

// Both callers handle the empty id first. Size factor and scale change only after the formatting
// succeeded; the text is returned, not shown.
template <class Display, class Label>
std::optional<std::string> TranslatedLabel<Display, Label>::FormattedText(
    std::string_view textId, const std::vector<std::string>& parameters) {
    const std::shared_ptr<StringData> data = StringManager::GetData(textId);
    std::optional<std::string> text = label_text::TryFormat(data->text, parameters);
    if (!text) return std::nullopt;
    textSizeMod = data->sizeMod();
    CheckFont();
    return text;
}

template <class Display, class Label>
void TranslatedLabel<Display, Label>::Show(std::string_view text) {
    if (Display* shown = display.Get()) shown->text = std::string(text);
}

// The member bodies are defined in this source file, so another pair of display and label needs
// its own instantiation here to link.
template class TranslatedLabel<engine::TextMesh, FontLabel>;
template class TranslatedLabel<engine::Text, TextLabel>;
