/*
 * Copies a captured layout onto an element and passes icon requests to the TextIconManager. Both
 * SetData overloads turn the font size into a local scale and leave the element's own fontSize
 * alone, and both test for null before the first write, so a refused call changes nothing.
 */
#include "game/data/text_mesh_extensions.h"

#include <stdexcept>

#include "engine/core/transform.h"
#include "game/data/label_text.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/text_data.h"

void TextMeshExtensions::SetData(engine::TextMesh* textMesh, const TextData& textData) {
    if (textMesh == nullptr) throw std::invalid_argument("TextMeshExtensions.SetData: there is no text mesh");
    textMesh->anchor = textData.textAnchor;
    textMesh->color = textData.color;
    textMesh->transform().SetLocalPosition(textData.position);
    // With a font size of 0 the element keeps its present scale.
    if (textData.fontSize != 0)
        textMesh->transform().SetLocalScale(
            label_text::ScaleOfFontSize(static_cast<float>(textData.fontSize)));
    textMesh->alignment = textData.aligment;
}

void TextMeshExtensions::SetData(engine::Text* text, const TextData& textData) {
    if (text == nullptr) throw std::invalid_argument("TextMeshExtensions.SetData: there is no canvas text");
    text->color = textData.color;
    text->transform().SetLocalPosition(textData.position);
    if (textData.fontSize != 0)
        text->transform().SetLocalScale(label_text::ScaleOfFontSize(static_cast<float>(textData.fontSize)));
    // A canvas text aligns by one of the nine anchors; the layout's own
    // alignment is for text meshes.
    text->alignment = textData.textAnchor;
}

void TextMeshExtensions::SetAlpha(engine::TextMesh& textMesh, float alpha) noexcept {
    textMesh.color.a = alpha;
}

// The mesh is not read. The call may have to make the registry first, so a fault in its template
// surfaces here as std::runtime_error.
std::string TextMeshExtensions::GetIcon(const engine::TextMesh& /*textMesh*/, int id, int size,
                                        int matIndex) {
    return TextIconManager::Instance().GetIcon(id, size, matIndex);
}

std::string TextMeshExtensions::GetIcon(const engine::TextMesh& /*textMesh*/, TextIconType iconType, int size,
                                        int matIndex) {
    return TextIconManager::Instance().GetIcon(iconType, size, matIndex);
}

// An unknown key comes back as it is, so the text shows the name instead of an icon.
std::string TextMeshExtensions::GetIcon(const engine::TextMesh& /*textMesh*/, std::string_view key, int size,
                                        int matIndex) {
    return TextIconManager::Instance().GetIconText(key, size, matIndex);
}
