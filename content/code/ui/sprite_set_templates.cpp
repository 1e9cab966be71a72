/*
 * Builds blank, named placeholder sprites and hands them to the sprite-set components.
 * Registration starts making one shared SetPictures on a worker, so that the templates and the
 * fill functions only have to fetch the result through Shared. The fill functions are given a
 * component that already exists and set its fields, while the "SpriteOneManager" template adds its
 * own component first. What is copied into a component is shared pointers, so its copies refer to
 * the same sprites and no pixels are duplicated.
 */
#include "content/code/ui/sprite_set_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/made_on_a_worker.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/sprite_one_manager.h"
#include "game/ui/sprite_three_manager.h"

namespace content {
namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using Sprites = std::vector<SpritePtr>;

constexpr int kIconPixels = 64;
constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 96;
constexpr int kDailyQuestImages = 12;  // the daily missions table's picture ids run 0-11

// Item ids of the rewards and the shop: 1 diamonds, 3 gold, 7 energy in set
// 1; the usable items 4, 5 and 6 in set 4; 0 and 2 have no picture.
const std::vector<SpriteManager::IDMap> kItemHashMap = {{0, 0}, {1, 0}, {0, 0}, {1, 1},
                                                        {4, 0}, {4, 1}, {4, 2}, {1, 2}};
// The large pictures: the first diamond and gold packs, the usable items, the
// first energy pack.
const std::vector<SpriteManager::IDMap> kHighResItemMap = {{0, 0}, {4, 0}, {0, 0}, {4, 0},
                                                           {4, 0}, {4, 1}, {4, 2}, {3, 0}};

// The texture and the sprite carry the same name, so either can be recognised by it. The rectangle
// covers the whole texture and the pivot is its centre.
SpritePtr Picture(const std::string& name, int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = name;
    SpritePtr sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
        engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// Names count from zero: "dailyQuest" with a count of 12 gives "dailyQuest_0" to "dailyQuest_11",
// so a picture's suffix is also its index in the row.
Sprites Pictures(const std::string& name, int count) {
    Sprites row;
    for (int i = 0; i < count; ++i)
        row.push_back(Picture(name + "_" + std::to_string(i), kIconPixels, kIconPixels));
    return row;
}

// Made once: copies of a template share their pictures, as copies of an asset do.
struct SetPictures {
    // The order is part of the contract with kItemHashMap, whose entries are a set and an index
    // into it. Item 3 maps to {1, 1}, the second picture here, gold; item 7 maps to {1, 2},
    // energy. Reordering this row without the map shows the wrong reward.
    Sprites setOneItems = {Picture("itemDiamond", kIconPixels, kIconPixels),
                           Picture("itemGold", kIconPixels, kIconPixels),
                           Picture("itemEnergy", kIconPixels, kIconPixels)};
    // Indices 0 to 2 answer items 4, 5 and 6 in both id maps.
    Sprites setFourItems = Pictures("usableItem", 3);
    SpritePtr waterDrop = Picture("waterDrop", kIconPixels, kIconPixels);
    SpritePtr waterDropBG = Picture("waterDropBG", kIconPixels * 2, kIconPixels * 2);
    SpritePtr yellowButtonBG = Picture("yellowButtonBG", kButtonWidth, kButtonHeight);
    SpritePtr greenButtonBG = Picture("greenButtonBG", kButtonWidth, kButtonHeight);
    SpritePtr twitterButtonBG = Picture("twitterButtonBG", kButtonWidth, kButtonHeight);
    SpritePtr fbButtonBG = Picture("fbButtonBG", kButtonWidth, kButtonHeight);
    SpritePtr boostPack = Picture("boostPack", kIconPixels * 2, kIconPixels * 2);
    SpritePtr promoPercent = Picture("promoPercent", kIconPixels, kIconPixels);
    Sprites dailyQuestImages = Pictures("dailyQuest", kDailyQuestImages);
    SpritePtr preyMark = Picture("PreyMark", kIconPixels, kIconPixels);
    SpritePtr hunterMark = Picture("HunterMark", kIconPixels, kIconPixels);
};

// MadeOnAWorker takes its maker as a template argument, so the construction needs a function of
// its own.
SetPictures MakePictures() {
    return {};
}

// The blank pictures hold 3.4 MB of pixels: made on a worker, not by the
// first page that shows one (the results page).
const SetPictures& Shared() {
    // Must name the same type and maker as the call in RegisterSpriteOneTemplate, or the pictures
    // started there would not be the ones fetched here.
    return MadeOnAWorker<SetPictures, &MakePictures>().get();
}

}  // namespace

void FillSpriteManager(SpriteManager& manager) {
    const SetPictures& pictures = Shared();
    manager.itemHashMap = kItemHashMap;
    manager.highResItemMap = kHighResItemMap;
    manager.sprites.Add("PreyMark", pictures.preyMark);
    manager.sprites.Add("HunterMark", pictures.hunterMark);
}

void FillSpriteThreeManager(SpriteThreeManager& set) {
    const SetPictures& pictures = Shared();
    set.boostPack = pictures.boostPack;
    set.promoPercent = pictures.promoPercent;
    set.dailyQuestImages = pictures.dailyQuestImages;
}

void FillSpriteFourManager(SpriteFourManager& set) {
    set.usableItems = Shared().setFourItems;
}

void RegisterSpriteOneTemplate() {
    // The result is dropped on purpose: the call is there to start the work at registration, well
    // before a template asks for the pictures.
    static_cast<void>(MadeOnAWorker<SetPictures, &MakePictures>());
    engine::Resources::RegisterTemplate("SpriteOneManager", [](engine::GameObject& root) {
        // Fetched when the template is built and not when it is registered, so registration does
        // not wait for the worker.
        const SetPictures& pictures = Shared();
        SpriteOneManager& set = root.AddComponent<SpriteOneManager>();
        set.usableItems = pictures.setOneItems;
        set.waterDrop = pictures.waterDrop;
        set.waterDropBG = pictures.waterDropBG;
        set.yellowButtonBG = pictures.yellowButtonBG;
        set.greenButtonBG = pictures.greenButtonBG;
        set.twitterButtonBG = pictures.twitterButtonBG;
        set.fbButtonBG = pictures.fbButtonBG;
    });
}

static const ContentRegistration kSpriteOne{"ui-sprite-one", &RegisterSpriteOneTemplate};

}  // namespace content
