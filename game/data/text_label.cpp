#include "game/data/text_label.h"

#include <exception>

#include "engine/core/transform.h"
#include "game/data/label_text.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_mesh_extensions.h"
#include "game/economy/text_data.h"

void TextLabel::OnConstruct() {
    AutoInit();
}

void TextLabel::RefreshText() {
    Init();
    Refresh();
}

void TextLabel::OnActivated() {
    LangChangeHandler::Register(*this);
    if (refreshOnActivation) {
        Init();
        Refresh();
    }
    CheckFont();
}

void TextLabel::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
}

void TextLabel::AutoInit() {
    if (initialized || id.empty()) return;
    Init();
    if (!refreshed) Refresh();
}

void TextLabel::Init() {
    if (initialized) return;
    if (!display) display = GetComponent<engine::Text>();
    if (display) baseSize = display->transform().localScale();
    initialized = true;
}

void TextLabel::Refresh() {
    if (!display) display = GetComponent<engine::Text>();
    Init();
    CheckFont();
    if (id.empty()) return;
    try {
        const std::shared_ptr<StringData> data = StringManager::GetData(id);
        textSizeMod = data->sizeMod();
        CheckFont();
        Show(data->text);
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

void TextLabel::CheckFont() {
    if (usesOnlyMainFont) return;
    Init();
    engine::Text* element = display.Get();
    if (element == nullptr) return;
    const std::shared_ptr<engine::Font> font = StringManager::CurrentFont();
    if (font && element->font != font) element->font = font;
    element->transform().SetLocalScale(GetFontSize());
    refreshed = true;
}

engine::Vector3 TextLabel::GetFontSize() const {
    const engine::Vector3 size =
        useOverrideSize ? label_text::ScaleOfFontSize(static_cast<float>(altFontSizeOverride)) : baseSize;
    return size * label_text::SizeFactor(languageAltFontSizeOvverides, textSizeMod);
}

void TextLabel::Rescale() {
    engine::Text* element = display.Get();
    if (element == nullptr || element->fontSize == 0) return;
    const float oldSize = static_cast<float>(element->fontSize);
    element->fontSize = 0;
    element->transform().SetLocalScale(element->transform().localScale() *
                                       (oldSize / label_text::kReferenceFontSize));
}

void TextLabel::SetData(const TextData& data) {
    TextMeshExtensions::SetData(display.Get(), data);
    altFontSizeOverride = data.fontLabelOverride;
    languageAltFontSizeOvverides = DictionaryStringFloat();
    for (const auto& [language, factor] : data.languageAltFontSizeOverrides)
        languageAltFontSizeOvverides.Add(language, factor);
}

void TextLabel::Clear() {
    id.clear();
    Show("");
}

void TextLabel::RefreshWithId(std::string_view textId) {
    id = textId;
    Refresh();
}

void TextLabel::UpdateText(std::string_view text) {
    textSizeMod = 1.0f;
    CheckFont();
    Show(text);
}

void TextLabel::UpdateTextAndSize(const StringData& data) {
    textSizeMod = data.sizeMod();
    CheckFont();
    Show(data.text);
}

void TextLabel::UpdateTextAndSize(std::string_view text, std::string_view textID) {
    id = textID;
    if (!textID.empty()) textSizeMod = StringManager::GetData(textID)->sizeMod();
    CheckFont();
    Show(text);
}

void TextLabel::RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) {
        CheckFont();
        return;
    }
    try {
        Show(FormattedText(parameters));
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

std::string TextLabel::getRefreshWithParams(std::string_view textId,
                                            const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) return std::string(label_text::kNoIdText);
    try {
        return FormattedText(parameters);
    } catch (const std::exception&) {
        return std::string(label_text::kFailedText);
    }
}

std::string TextLabel::getRefreshWithParams(std::string_view textId, std::string_view color,
                                            std::string_view parameter) {
    return getRefreshWithParams(textId, {label_text::ColoredArgument(color, parameter)});
}

void TextLabel::SetAlpha(float alpha) {
    if (engine::Text* element = display.Get()) element->color.a = alpha;
}

float TextLabel::GetAlpha() const {
    const engine::Text* element = display.Get();
    return element != nullptr ? element->color.a : 0.0f;
}

std::string TextLabel::FormattedText(const std::vector<std::string>& parameters) {
    const std::shared_ptr<StringData> data = StringManager::GetData(id);
    std::string text = label_text::Format(data->text, parameters);
    textSizeMod = data->sizeMod();
    CheckFont();
    return text;
}

void TextLabel::Show(std::string_view text) {
    if (engine::Text* element = display.Get()) element->text = std::string(text);
}
