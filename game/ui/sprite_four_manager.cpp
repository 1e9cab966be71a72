/*
 * Picks a sprite in two steps: originalID chooses the list and hashMapID is the index in it. For
 * example, 5 with 2 gives usableItems[2], while an index outside the list logs an error and gives
 * null.
 */
#include "game/ui/sprite_four_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpriteFourManager", &SpriteFourManager::ResetForTesting};
#include "game/ui/sprite_set_lookup.h"
std::shared_ptr<engine::Sprite> SpriteFourManager::GetItem(int originalID, int hashMapID) const {
    switch (originalID) {
        case 4:
        case 5:
        case 6:
            return sprite_sets::SpriteAt(usableItems, hashMapID, "SpriteFourManager.usableItems");
        case 3:
            return sprite_sets::SpriteAt(goldIAP, hashMapID, "SpriteFourManager.goldIAP");
        case 1:
            return sprite_sets::SpriteAt(diamondIAP, hashMapID, "SpriteFourManager.diamondIAP");
        default:
            return nullptr;
    }
}
