#pragma once
// The scene object that carries the font of one language family ("main",
// "fake", "fake-jp"). The store makes it from the template "FontSwapper-" +
// family under the persistent anchor and replaces it when the family changes.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

class FontSwapper final : public engine::Component {
public:
    // Declared with the family's assets; nothing reads it.
    struct FontGroup {
        std::shared_ptr<engine::Font> font;
        std::shared_ptr<engine::Texture> texture;
    };

public:  // commands
    // Every text material of the family shows the family's font texture.
    void SwapMatsToCurrent();

public:  // the family, authored in its template
    std::vector<std::shared_ptr<engine::Material>> mats;
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<engine::Texture> fontTexture;
    // Every label's scale is multiplied by it while the family is current.
    float sizeOverride = 1.0f;
};
