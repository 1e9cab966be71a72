#pragma once
// A captured text layout: what a special-offer popup template hands to a
// label's SetData. A value record; every field but `text` is read back.

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/text_mesh.h"
#include "game/core/dictionary_string_float.h"

class FontLabel;

struct TextData {
    TextData() = default;
    // A label's layout: its mesh's text, local position, anchor, colour and
    // alignment, font size 0, and the label's override size and language factors.
    explicit TextData(const FontLabel& label);
    // The same, with the text and placement from another mesh.
    TextData(const engine::TextMesh& textMesh, const FontLabel& label);

    std::string text;
    engine::Vector3 position;  // local position
    engine::TextAnchor textAnchor = engine::TextAnchor::UpperLeft;
    std::int32_t fontSize = 0;  // 0 keeps the label's current scale
    engine::Color color;
    engine::TextAlignment aligment = engine::TextAlignment::Left;  // stored name, as spelled
    std::int32_t fontLabelOverride = 0;                  // font size for the label's override size rule
    DictionaryStringFloat languageAltFontSizeOverrides;  // language id to font-size multiplier
};
