#pragma once
// Sprite set 4 of the sprite manager's id maps: usable items and the gold-
// and diamond-pack icons. Found in the scene or made from the template
// "SpriteFourManager".

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/singleton.h"

class SpriteFourManager final : public Singleton<SpriteFourManager> {
public:
    // By the item's own id: 4, 5 and 6 are usable items, 3 gold, 1 diamonds;
    // any other id has no picture here.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetItem(int originalID, int hashMapID) const;

public:  // sprites, set by the template
    std::vector<std::shared_ptr<engine::Sprite>> usableItems;
    // By gold pack variant.
    std::vector<std::shared_ptr<engine::Sprite>> goldIAP;
    // By the index the sprite manager's diamond id map gives.
    std::vector<std::shared_ptr<engine::Sprite>> diamondIAP;
};
