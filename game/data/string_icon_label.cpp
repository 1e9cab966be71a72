/*
 * Shows texts on a mesh with their icon tags turned into quad tags. RefreshWithIcon looks its text
 * up by id and formats it, while ReplaceIconTagInString takes the text as given; both then end in
 * ShowWithIcons, which drops the icon material when no tag was replaced. The paths share matIndex:
 * CheckMaterials has to learn it before a quad tag is built, and RemoveIconMaterial forgets it
 * when the slot goes.
 */
#include "game/data/string_icon_label.h"

#include <exception>

#include "game/data/label_text.h"
#include "game/data/string_data.h"
#include "game/data/text_icon_manager.h"

namespace {

[[nodiscard]] bool IsNameCharacter(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The size the quad tags ask for: the text mesh's own.
constexpr int kIconSize = 0;

}  // namespace

void StringIconLabel::AutoInit() {
    AutoInitWithId(id);
}

void StringIconLabel::Refresh() {
    RefreshWithIcon(id, {});
}

engine::Vector3 StringIconLabel::GetFontSize() const {
    return OverridableFontSize();
}

// The arguments are not stored, so a later Refresh formats the same id without them. An exception
// from the lookup or the icon step ends in the failure marker instead of leaving this method.
void StringIconLabel::RefreshWithIcon(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) {
        CheckFont();
        return;
    }
    try {
        std::optional<std::string> text = FormattedText(id, parameters);
        if (!text) {
            Show(label_text::kFailedText);
            return;
        }
        const bool hasIcon = ReplaceFirstIconTag(*text);
        ShowWithIcons(*text, hasIcon);
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

void StringIconLabel::RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters) {
    id = textId;
    if (id.empty()) return;
    try {
        const std::optional<std::string> text = FormattedText(id, parameters);
        if (!text) {
            Show(label_text::kFailedText);
            return;
        }
        Show(*text);
        CheckFont();
    } catch (const std::exception&) {
        Show(label_text::kFailedText);
    }
}

// Takes the size modifier before CheckFont, so the scale applied there already uses it. The id
// stays as it was, and the record is not changed because the tags are replaced in a copy.
void StringIconLabel::ReplaceIconTagInString(const std::shared_ptr<StringData>& textData) {
    if (!textData) return;
    textSizeMod = textData->sizeMod();
    CheckFont();
    std::string text = textData->text;
    const bool hasIcon = ReplaceIconTags(text);
    ShowWithIcons(text, hasIcon);
}

void StringIconLabel::ReplaceIconTagInString(std::string_view text) {
    CheckFont();
    std::string replaced(text);
    const bool hasIcon = ReplaceIconTags(replaced);
    ShowWithIcons(replaced, hasIcon);
}

void StringIconLabel::Clear() {
    id.clear();
    Show("");
}

void StringIconLabel::CheckMaterials() {
    // A known slot is kept without another search, which holds as long as the material list
    // changes through RemoveIconMaterial.
    if (matIndex != -1) return;
    engine::Renderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) return;
    const std::shared_ptr<engine::Material>& icons = TextIconManager::Instance().iconMaterial;
    const auto& slots = renderer->sharedMaterials();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] == icons) {
            matIndex = static_cast<int>(slot);
            return;
        }
    }
    matIndex = AddMaterial(*renderer);
}

int StringIconLabel::AddMaterial(engine::Renderer& renderer) {
    return renderer.AddSharedMaterial(TextIconManager::Instance().iconMaterial);
}

void StringIconLabel::RemoveIconMaterial(engine::Renderer& renderer) {
    // The first slot is the text's own material; a lone material is never the
    // icon material to take away.
    if (renderer.sharedMaterials().size() < 2) return;
    // The slot is forgotten only when the removal reports success; the next icon then searches or
    // adds the material again.
    if (renderer.RemoveSharedMaterial(TextIconManager::Instance().iconMaterial)) matIndex = -1;
}

// In "Costs <icon_gold> now" the tag opens at 6 and closes at 16, so the name is the 9 characters
// "icon_gold" and 11 characters are replaced. An unknown first name ends the search, even if a
// known one follows.
bool StringIconLabel::ReplaceFirstIconTag(std::string& text) {
    const size_t open = text.find("<icon");
    if (open == std::string::npos) return false;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    const std::string name = text.substr(open + 1, close - open - 1);
    const TextIconManager& icons = TextIconManager::Instance();
    if (!icons.textIconsDict.ContainsKey(name)) return false;
    CheckMaterials();
    text.replace(open, close - open + 1, icons.GetIconText(name, kIconSize, matIndex));
    return true;
}

// With icon_gold registered and b not, "<b>5<icon_gold></b>" copies "<b>5", adds the quad and sets
// copied to 15; the tail "</b>" follows after the loop. A skipped tag leaves copied alone, so its
// text goes over with the next piece.
bool StringIconLabel::ReplaceIconTags(std::string& text) {
    std::string result;
    size_t copied = 0;  // the text before this position is in `result`
    bool hasIcon = false;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        // A tag is "<", one or more letters or underscores, ">".
        size_t close = open + 1;
        while (close < text.size() && IsNameCharacter(text[close])) ++close;
        if (close == open + 1 || close == text.size() || text[close] != '>') continue;
        const std::string name = text.substr(open + 1, close - open - 1);
        const TextIconManager& icons = TextIconManager::Instance();
        if (!icons.textIconsDict.ContainsKey(name)) continue;
        // The slot has to be known before GetIconText writes it into the quad; one check serves
        // the whole text.
        if (!hasIcon) CheckMaterials();
        hasIcon = true;
        result.append(text, copied, open - copied);
        result += icons.GetIconText(name, kIconSize, matIndex);
        copied = close + 1;
        open = close;  // the next search starts after the tag
    }
    result.append(text, copied);
    text = std::move(result);
    return hasIcon;
}

void StringIconLabel::ShowWithIcons(std::string_view text, bool hasIcon) {
    Show(text);
    if (hasIcon) return;
    if (engine::Renderer* renderer = meshRenderer.Get()) RemoveIconMaterial(*renderer);
}
