#include "content/code/data/language_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/data/font_swapper.h"

namespace content {
namespace {

struct FontFamily {
    const char* templatePath;
    const char* fontName;
    int nativeSize;      // pixels; the caching renders at this size
    int textureSize;     // pixels on a side
    float sizeOverride;  // labels' scale factor while the family is current
};

// The wider scripts get a smaller factor so that their longer or taller
// texts fit the labels laid out for English.
constexpr FontFamily kFamilies[] = {
    {"FontSwapper-main", "HuntSans", 64, 1024, 1.0f},
    {"FontSwapper-fake", "HuntSansWorld", 64, 2048, 0.9f},
    {"FontSwapper-fake-jp", "HuntSansJP", 64, 2048, 0.85f},
};

void RegisterFamily(const FontFamily& family) {
    auto texture = std::make_shared<engine::Texture>(family.textureSize, family.textureSize);
    texture->name = std::string(family.fontName) + " Texture";
    auto font = std::make_shared<engine::Font>(family.fontName, family.nativeSize);
    font->material = std::make_shared<engine::Material>(engine::Shader::Find("GUI/Text Shader"));
    font->material->name = std::string(family.fontName) + " Material";
    font->material->SetMainTexture(texture);
    const std::vector<std::shared_ptr<engine::Material>> mats{font->material};
    const float sizeOverride = family.sizeOverride;

    engine::Resources::RegisterTemplate(family.templatePath, [=](engine::GameObject& root) {
        FontSwapper& swapper = root.AddComponent<FontSwapper>();
        swapper.mats = mats;
        swapper.font = font;
        swapper.fontTexture = texture;
        swapper.sizeOverride = sizeOverride;
    });
}

}  // namespace

void RegisterLanguageTemplates() {
    for (const FontFamily& family : kFamilies) RegisterFamily(family);
}

static const ContentRegistration kLanguageTemplates{"language", &RegisterLanguageTemplates};

}  // namespace content
