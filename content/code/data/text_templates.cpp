#include "content/code/data/text_templates.h"

#include <memory>
#include <vector>

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/data/text_icon_manager.h"

namespace content {
namespace {

struct AtlasIcon {
    const char* name;  // the tag name in the translated texts
    TextIconType kind;
    int column;  // cell of the 4 × 2 atlas, from the bottom-left
    int row;
};

constexpr int kAtlasPixels = 256;
constexpr float kCellWidth = 0.25f;  // quad tags take the rectangle in texture units, 0 to 1
constexpr float kCellHeight = 0.5f;
constexpr AtlasIcon kIcons[] = {
    {"icon_diamond", TextIconType::Diamond, 0, 0},
    {"icon_gold", TextIconType::Gold, 1, 0},
    {"icon_recharger", TextIconType::Recharger, 2, 0},
    {"icon_stungrenade", TextIconType::StunGrenade, 3, 0},
    {"icon_crystalbullet", TextIconType::CrystalBullet, 0, 1},
    {"icon_energybolt", TextIconType::EnergyBolt, 1, 1},
};

[[nodiscard]] TextIconData Rectangle(const AtlasIcon& icon) {
    return {icon.kind, static_cast<float>(icon.column) * kCellWidth,
            static_cast<float>(icon.row) * kCellHeight, kCellWidth, kCellHeight};
}

}  // namespace

void RegisterTextTemplates() {
    auto texture = std::make_shared<engine::Texture>(kAtlasPixels, kAtlasPixels);
    texture->name = "TextIcons";
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    material->name = "TextIcons";
    material->SetMainTexture(texture);

    // Every copy shares the one atlas material, as copies of one asset do: a
    // label finds it among its renderer's materials by identity.
    engine::Resources::RegisterTemplate("TextIconManager", [material](engine::GameObject& root) {
        auto& manager = root.AddComponent<TextIconManager>();
        manager.iconMaterial = material;
        for (const AtlasIcon& icon : kIcons) {
            manager.textIcons.push_back(Rectangle(icon));
            manager.textIconsDict.Add(icon.name, std::make_shared<TextIconData>(Rectangle(icon)));
        }
    });
}

static const ContentRegistration kTextTemplates{"text", &RegisterTextTemplates};

}  // namespace content
