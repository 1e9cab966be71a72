#include "game/data/font_label.h"

#include "engine/core/transform.h"
#include "game/data/label_text.h"
#include "game/data/string_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_mesh_extensions.h"
#include "game/economy/text_data.h"

void FontLabel::OnConstruct() {
    AutoInit();
}

void FontLabel::RefreshText() {
    Init();
    Refresh();
}

void FontLabel::OnActivated() {
    LangChangeHandler::Register(*this);
    if (refreshOnActivation) {
        Init();
        Refresh();
    }
    CheckFont();
}

void FontLabel::OnDeactivated() {
    LangChangeHandler::Unregister(*this);
}

void FontLabel::AutoInit() {
    if (initialized) return;
    Init();
    if (!refreshed) Refresh();
}

void FontLabel::Refresh() {
    if (!display) display = GetComponent<engine::TextMesh>();
    Init();
    CheckFont();
}

engine::Vector3 FontLabel::GetFontSize() const {
    return baseSize * label_text::SizeFactor(languageAltFontSizeOvverides, textSizeMod);
}

void FontLabel::Init() {
    if (initialized) return;
    if (!display) display = GetComponent<engine::TextMesh>();
    if (display) baseSize = display->transform().localScale();
    initialized = true;
}

void FontLabel::CheckFont() {
    if (usesOnlyMainFont) return;
    Init();
    engine::TextMesh* mesh = display.Get();
    // An authoring fault, not worth a failure: there is nothing to size.
    if (mesh == nullptr) return;
    const std::shared_ptr<engine::Font> font = StringManager::CurrentFont();
    if (font && mesh->font != font) mesh->font = font;
    mesh->transform().SetLocalScale(GetFontSize());
    refreshed = true;
}

void FontLabel::SetData(const TextData& data) {
    TextMeshExtensions::SetData(display.Get(), data);
    altFontSizeOverride = data.fontLabelOverride;
    languageAltFontSizeOvverides = DictionaryStringFloat();
    for (const auto& [language, factor] : data.languageAltFontSizeOverrides)
        languageAltFontSizeOvverides.Add(language, factor);
}

void FontLabel::Rescale() {
    engine::TextMesh* mesh = display.Get();
    if (mesh == nullptr || mesh->fontSize == 0) return;
    const float oldSize = static_cast<float>(mesh->fontSize);
    mesh->fontSize = 0;
    mesh->transform().SetLocalScale(mesh->transform().localScale() *
                                    (oldSize / label_text::kReferenceFontSize));
}

void FontLabel::UpdateText(std::string_view text) {
    textSizeMod = 1.0f;
    CheckFont();
    Show(text);
}

void FontLabel::UpdateTextAndSize(const StringData& data) {
    textSizeMod = data.sizeMod();
    CheckFont();
    Show(data.text);
}

void FontLabel::SetAlpha(float alpha) {
    if (engine::TextMesh* mesh = display.Get()) TextMeshExtensions::SetAlpha(*mesh, alpha);
}

float FontLabel::GetAlpha() const {
    const engine::TextMesh* mesh = display.Get();
    return mesh != nullptr ? mesh->color.a : 0.0f;
}

void FontLabel::AutoInitWithId(std::string_view textId) {
    if (initialized || textId.empty()) return;
    Init();
    if (!refreshed) Refresh();
}

engine::Vector3 FontLabel::OverridableFontSize() const {
    const engine::Vector3 size =
        useOverrideSize ? label_text::ScaleOfFontSize(static_cast<float>(altFontSizeOverride)) : baseSize;
    return size * label_text::SizeFactor(languageAltFontSizeOvverides, textSizeMod);
}

std::string FontLabel::FormattedText(std::string_view textId, const std::vector<std::string>& parameters) {
    const std::shared_ptr<StringData> data = StringManager::GetData(textId);
    std::string text = label_text::Format(data->text, parameters);
    textSizeMod = data->sizeMod();
    CheckFont();
    return text;
}

void FontLabel::Show(std::string_view text) {
    if (engine::TextMesh* mesh = display.Get()) mesh->text = std::string(text);
}
