/*
 * Fills layout records from a label: text, position, anchor, colour and alignment come from a
 * mesh, the override size and language factors from the label. Both constructors end in the same
 * override step and differ only in who picks the mesh.
 */
#include "game/economy/text_data.h"

#include "engine/core/transform.h"
#include "game/data/font_label.h"

namespace {

void TakeOverrides(const FontLabel& label, TextData& data) {
    data.fontLabelOverride = label.altFontSizeOverride;
    // Copies every pair: the record must not share the label's dictionary.
    for (const auto& [language, factor] : label.languageAltFontSizeOvverides)
        data.languageAltFontSizeOverrides.Add(language, factor);
}

const engine::TextMesh* MeshOf(const FontLabel& label) {
    if (const engine::TextMesh* shown = label.display.Get()) return shown;
    return label.GetComponent<engine::TextMesh>();
}

}  // namespace

TextData::TextData(const engine::TextMesh& textMesh, const FontLabel& label)
    : text(textMesh.text),
      position(textMesh.transform().localPosition()),
      textAnchor(textMesh.anchor),
      color(textMesh.color),
      aligment(textMesh.alignment) {
    TakeOverrides(label, *this);
}

TextData::TextData(const FontLabel& label) {
    // Without a mesh the header's defaults stand, such as empty text and the upper-left anchor,
    // and the overrides are still taken.
    if (const engine::TextMesh* mesh = MeshOf(label)) {
        text = mesh->text;
        position = mesh->transform().localPosition();
        textAnchor = mesh->anchor;
        color = mesh->color;
        aligment = mesh->alignment;
    }
    TakeOverrides(label, *this);
}
