#pragma once
// The one place to ask for the small pictures the menus, popups and shop
// share, by name or by item id. The pictures live in numbered sprite sets
// (1, 3 and 4); an id map says in which set and at which index the picture
// for an id lies. A persistent singleton made from the template
// "SpriteManager".
//
// An id outside its map, or a mapped index outside its set, answers none and
// logs an error naming the look-up: a missing icon must not take a menu down.
// −1 is the authored "no picture" and answers none quietly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/dictionary_string_sprite.h"
#include "game/core/persistent_singleton.h"
#include "game/enemy/enemy.h"
#include "game/ui/widgets/button.h"

class SpriteManager final : public PersistentSingleton<SpriteManager> {
public:
    // Where the picture of one id lies: sprite set 1, 3 or 4, and the index in it.
    struct IDMap {
        int spriteNo = 0;
        int id = 0;
    };
    using SpritePtr = std::shared_ptr<engine::Sprite>;

public:  // by name and by kind, on the single instances
    [[nodiscard]] static SpritePtr GetSprite(std::string_view name);
    [[nodiscard]] static SpritePtr GetEnemyMark(TypesOfEnemies type);  // "PreyMark", "HunterMark"
    [[nodiscard]] static SpritePtr GetButtonBG(Button::ButtonType type);
    [[nodiscard]] static SpritePtr GetBoostPackSprite();
    [[nodiscard]] static SpritePtr GetPromoPercent();
    [[nodiscard]] static SpritePtr GetDailyMissionSprite(int imageNo);
    [[nodiscard]] static SpritePtr GetExtraCash();  // gold pack 3

public:  // items, by the reward and shop item ids (1 diamonds, 3 gold, 7 energy)
    [[nodiscard]] SpritePtr GetUsableItem(int id) const;
    [[nodiscard]] SpritePtr GetDiamondSprite() const { return GetUsableItem(1); }
    [[nodiscard]] SpritePtr GetGoldSprite() const { return GetUsableItem(3); }
    [[nodiscard]] SpritePtr GetEnergySprite() const { return GetUsableItem(7); }
    [[nodiscard]] SpritePtr GetHighResItem(int id) const;
    [[nodiscard]] SpritePtr GetWaterDrop() const;
    [[nodiscard]] SpritePtr GetWaterDropBG() const;

public:  // shop-pack icons, by the pack's variant (its icon column in the shop table)
    // None while quitting, when the sets can no longer be had.
    [[nodiscard]] SpritePtr GetDiamondIAPSprite(int id) const;
    [[nodiscard]] SpritePtr GetGoldIAPSprite(int id) const;
    [[nodiscard]] SpritePtr GetEnergyIAPSprite(int id) const;
    [[nodiscard]] SpritePtr GetLargeDiamondReward() const { return GetDiamondIAPSprite(0); }

public:  // set by the template; the maps are indexed by id
    DictionaryStringSprite sprites;
    std::vector<IDMap> highResItemMap;
    std::vector<IDMap> itemHashMap;
    std::vector<IDMap> diamondIAPHashMap;
};
