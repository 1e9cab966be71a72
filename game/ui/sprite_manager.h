#pragma once
// The one place to ask for the small pictures the menus, popups and shop
// share. The pictures live in numbered sprite sets; an id map says in which
// set and at which index the picture for an id lies. A persistent singleton
// made from the template "SpriteManager". For now it answers the shop-pack
// icons.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/persistent_singleton.h"

class SpriteManager final : public PersistentSingleton<SpriteManager> {
public:
    // Where the picture of one id lies: sprite set 1, 3 or 4, and the index in it.
    struct IDMap {
        int spriteNo = 0;
        int id = 0;
    };

public:  // shop-pack icons, by the pack's variant (its icon column in the shop table)
    // An id outside a map or a set throws std::out_of_range: the maps and sets
    // are authored together with the shop table, so a miss is bad content.
    // None while quitting, when the sets can no longer be had.
    // Diamonds: none also for −1 and for an id the map sends to a set other than 4.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetDiamondIAPSprite(int id) const;
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetGoldIAPSprite(int id) const;
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetEnergyIAPSprite(int id) const;

public:  // id maps, set by the template, indexed by id
    std::vector<IDMap> diamondIAPHashMap;
};
