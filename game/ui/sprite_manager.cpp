#include "game/ui/sprite_manager.h"

#include <cstddef>
#include <vector>

#include "game/core/static_reset.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_three_manager.h"

namespace {

constexpr int kSetFour = 4;

// A set that cannot be had (the application is quitting) answers none.
template <class Set, class Member>
std::shared_ptr<engine::Sprite> FromSet(Member member, int index) {
    Set* set = Set::Instance();
    if (set == nullptr) return nullptr;
    return (set->*member).at(static_cast<std::size_t>(index));
}

}  // namespace

std::shared_ptr<engine::Sprite> SpriteManager::GetDiamondIAPSprite(int id) const {
    if (id == -1) return nullptr;
    const IDMap& map = diamondIAPHashMap.at(static_cast<std::size_t>(id));
    if (map.spriteNo != kSetFour) return nullptr;
    return FromSet<SpriteFourManager>(&SpriteFourManager::diamondIAP, map.id);
}

std::shared_ptr<engine::Sprite> SpriteManager::GetGoldIAPSprite(int id) const {
    return FromSet<SpriteFourManager>(&SpriteFourManager::goldIAP, id);
}

std::shared_ptr<engine::Sprite> SpriteManager::GetEnergyIAPSprite(int id) const {
    return FromSet<SpriteThreeManager>(&SpriteThreeManager::energyIAP, id);
}

static const StaticReset kReset{"SpriteManager", &SpriteManager::ResetForTesting};
