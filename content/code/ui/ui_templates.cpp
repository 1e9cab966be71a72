/*
 * Registers the templates of the sprite manager and of sprite sets three and four. The shop-pack
 * icons are cut here, one atlas per kind of pack, while the remaining pictures and id maps come
 * from the fill functions of the sprite set templates. Each builder adds its component, sets the
 * pack icons or their map, then calls the matching fill function.
 */
#include "content/code/ui/ui_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/ui/sprite_set_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/sprite_three_manager.h"

namespace content {
namespace {

constexpr int kGoldPacks = 7;
constexpr int kDiamondPacks = 7;
constexpr int kEnergyPacks = 3;
constexpr float kIconPixels = 64;
constexpr int kSpriteSetFour = 4;

using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

// One row of square icons cut from one atlas texture, named "<name>_<index>".
// Every copy of a template shares them, as copies of one asset do.
Sprites IconRow(const std::string& name, int count) {
    // One texel row of cells side by side: seven icons of 64 pixels need a 448 by 64 texture.
    auto atlas = std::make_shared<engine::Texture2D>(static_cast<int>(kIconPixels) * count,
                                                     static_cast<int>(kIconPixels));
    atlas->name = name + " Atlas";
    Sprites row;
    for (int i = 0; i < count; ++i) {
        // Cell i starts at i times 64, so icon 2 covers x from 128 to 192.
        const engine::Rect cell{static_cast<float>(i) * kIconPixels, 0, kIconPixels, kIconPixels};
        row.push_back(engine::Sprite::Create(atlas, cell, engine::Vector2(0.5F, 0.5F)));
        row.back()->name = name + "_" + std::to_string(i);
    }
    return row;
}

}  // namespace

void RegisterUiTemplates() {
    engine::Resources::RegisterTemplate("SpriteManager", [](engine::GameObject& root) {
        SpriteManager& manager = root.AddComponent<SpriteManager>();
        // Diamond pack i maps to set 4, index i, which is the order of the diamondIAP row given to
        // SpriteFourManager below. The two must keep the same count and order.
        for (int i = 0; i < kDiamondPacks; ++i) manager.diamondIAPHashMap.push_back({kSpriteSetFour, i});
        FillSpriteManager(manager);
    });
    // The rows are made once, while registering, and live in the lambda's captures; each build
    // copies only the pointers.
    engine::Resources::RegisterTemplate(
        "SpriteFourManager", [gold = IconRow("goldIAP", kGoldPacks),
                              diamonds = IconRow("diamondIAP", kDiamondPacks)](engine::GameObject& root) {
            SpriteFourManager& set = root.AddComponent<SpriteFourManager>();
            set.goldIAP = gold;
            set.diamondIAP = diamonds;
            FillSpriteFourManager(set);
        });
    engine::Resources::RegisterTemplate(
        "SpriteThreeManager", [energy = IconRow("energyIAP", kEnergyPacks)](engine::GameObject& root) {
            SpriteThreeManager& set = root.AddComponent<SpriteThreeManager>();
            set.energyIAP = energy;
            FillSpriteThreeManager(set);
        });
}

static const ContentRegistration kUiTemplates{"ui", &RegisterUiTemplates};

}  // namespace content
