#pragma once
// A translated text mesh whose texts may carry inline icons: a tag such as
// <icon_gold> becomes the quad tag of that icon in the icon atlas, and the
// renderer carries the icon material exactly while an icon is shown. Only
// names the icon registry knows are icons; any other bracketed text, such as
// the rich-text tag <b>, is left for the text mesh.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/data/font_label.h"

class StringData;

class StringIconLabel final : public FontLabel {
public:  // FontLabel's slots
    // Nothing without an id, as StringLabel's.
    void AutoInit() override;
    // RefreshWithIcon of the id, without arguments.
    void Refresh() override;
    // StringLabel's rule: override size or base scale, times the factors.
    [[nodiscard]] engine::Vector3 GetFontSize() const override;

public:  // texts
    // The id's text formatted with the arguments, its first "<icon…>" tag
    // made a quad when the registry knows the name. An empty id only applies
    // font and scale; a failure shows "#FOARGH".
    void RefreshWithIcon(std::string_view textId, const std::vector<std::string>& parameters = {});
    // The id's text formatted with the arguments, with no icon replacement.
    // An empty id only empties the id: font, scale and text stay.
    void RefreshWithParams(std::string_view textId, const std::vector<std::string>& parameters);
    // Every tag "<name>" (letters and underscores) whose name is an icon
    // becomes its quad. A record also gives its size modifier; none does nothing.
    void ReplaceIconTagInString(const std::shared_ptr<StringData>& textData);
    void ReplaceIconTagInString(std::string_view text);
    // The id becomes empty and nothing is shown.
    void Clear();
    using FontLabel::UpdateText;
    using FontLabel::UpdateTextAndSize;

public:  // the icon material on meshRenderer
    // Learns matIndex once: the icon material's slot, added when missing.
    void CheckMaterials();
    // Appends the icon material; answers its slot.
    int AddMaterial(engine::Renderer& renderer);
    // Drops the icon material itself (never another slot) and forgets
    // matIndex; a renderer with a single material keeps it.
    void RemoveIconMaterial(engine::Renderer& renderer);

public:  // transparency of the mesh's colour
    using FontLabel::GetAlpha;
    using FontLabel::SetAlpha;

public:  // authored, or set by the operations
    std::string id;
    engine::Ref<engine::Renderer> meshRenderer;  // the renderer of the text mesh
    int matIndex = -1;                           // the icon material's slot; -1 until learnt

private:
    // Replaces the first "<icon…>" tag when it names an icon; true when it did.
    [[nodiscard]] bool ReplaceFirstIconTag(std::string& text);
    // Every "<name>" that names an icon; true when one did.
    [[nodiscard]] bool ReplaceIconTags(std::string& text);
    // Shows the text, and takes the icon material away when it has no icon.
    void ShowWithIcons(std::string_view text, bool hasIcon);
};
