#pragma once
// Text operations on text meshes and canvas texts: applying a captured text
// layout, changing the transparency, and the inline icon tags of the icon
// registry.

#include <string>
#include <string_view>

#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/data/text_icon_data.h"

struct TextData;

class TextMeshExtensions {
public:  // captured layouts; the layout's text is not applied
    // Anchor, colour, local position, the scale of a font size that is not 0,
    // then the alignment. No text mesh throws std::invalid_argument.
    static void SetData(engine::TextMesh* textMesh, const TextData& textData);
    // Colour, local position, the scale of a font size that is not 0, then the
    // alignment, which for a canvas text is the layout's anchor.
    static void SetData(engine::Text* text, const TextData& textData);

public:  // transparency
    // Keeps red, green and blue.
    static void SetAlpha(engine::TextMesh& textMesh, float alpha) noexcept;

public:  // inline icons, answered by TextIconManager::Instance()
    [[nodiscard]] static std::string GetIcon(const engine::TextMesh& textMesh, int id, int size,
                                             int matIndex);
    [[nodiscard]] static std::string GetIcon(const engine::TextMesh& textMesh, TextIconType iconType,
                                             int size, int matIndex);
    [[nodiscard]] static std::string GetIcon(const engine::TextMesh& textMesh, std::string_view key, int size,
                                             int matIndex);
};
