/*
 * Answers picture requests by reaching into the singleton that holds the right sprite set. Mapped
 * look-ups take two steps: the id selects an IDMap entry, then the entry's set number and index
 * select the sprite. Gold, energy and daily-mission pictures skip the map and use the caller's
 * number as the index. A null result is a normal answer throughout, so callers have to allow for
 * it.
 */
#include "game/ui/sprite_manager.h"

#include <cstddef>
#include <vector>

#include "game/core/static_reset.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_one_manager.h"
#include "game/ui/sprite_set_lookup.h"
#include "game/ui/sprite_three_manager.h"

namespace {

using SpritePtr = SpriteManager::SpritePtr;
using sprite_sets::At;
using sprite_sets::SpriteAt;

constexpr int kSetOne = 1;
constexpr int kSetThree = 3;
constexpr int kSetFour = 4;
constexpr int kNoPicture = -1;
constexpr int kExtraCashPack = 3;

// A set that cannot be had (the application is quitting) answers none.
template <class Set, class Member>
SpritePtr FromSet(Member member, int index, const char* what) {
    const Set* set = Set::Instance();
    if (set == nullptr) return nullptr;
    // The pointer to member names which list of the set to read, so one helper serves them all.
    return SpriteAt(set->*member, index, what);
}

// For pictures held singly rather than in a list. There is no index to check, so an unassigned
// picture comes back as null without a log entry.
template <class Set, class Member>
SpritePtr Single(Member member) {
    const Set* set = Set::Instance();
    return set != nullptr ? set->*member : nullptr;
}

}  // namespace

// ---- by name and kind ----

SpritePtr SpriteManager::GetSprite(std::string_view name) {
    const SpriteManager* manager = Instance();
    SpritePtr found;
    if (manager != nullptr) (void)manager->sprites.TryGetValue(std::string(name), found);
    return found;
}

SpritePtr SpriteManager::GetEnemyMark(TypesOfEnemies type) {
    // Any type other than Prey gets the hunter mark.
    return GetSprite(type == TypesOfEnemies::Prey ? "PreyMark" : "HunterMark");
}

SpritePtr SpriteManager::GetButtonBG(Button::ButtonType type) {
    const SpriteOneManager* set = SpriteOneManager::Instance();
    return set != nullptr ? set->GetButtonBG(type) : nullptr;
}

SpritePtr SpriteManager::GetBoostPackSprite() {
    return Single<SpriteThreeManager>(&SpriteThreeManager::boostPack);
}

SpritePtr SpriteManager::GetPromoPercent() {
    return Single<SpriteThreeManager>(&SpriteThreeManager::promoPercent);
}

SpritePtr SpriteManager::GetDailyMissionSprite(int imageNo) {
    return FromSet<SpriteThreeManager>(&SpriteThreeManager::dailyQuestImages, imageNo, "dailyQuestImages");
}

SpritePtr SpriteManager::GetExtraCash() {
    const SpriteManager* manager = Instance();
    // The gold look-up is a member function, so this also gives null when the manager itself
    // cannot be had.
    return manager != nullptr ? manager->GetGoldIAPSprite(kExtraCashPack) : nullptr;
}

// ---- items ----

SpritePtr SpriteManager::GetUsableItem(int id) const {
    // Tested before At, which would log an error for −1.
    if (id == kNoPicture) return nullptr;
    const IDMap* map = At(itemHashMap, id, "itemHashMap");
    if (map == nullptr) return nullptr;
    // An entry {4, 2} leads to usableItems[2] of set 4. A set number other than 4 or 1, such as
    // the 0 of a default entry, falls through to null without a log entry.
    if (map->spriteNo == kSetFour) {
        return FromSet<SpriteFourManager>(&SpriteFourManager::usableItems, map->id,
                                          "SpriteFourManager.usableItems");
    }
    if (map->spriteNo == kSetOne) {
        return FromSet<SpriteOneManager>(&SpriteOneManager::usableItems, map->id,
                                         "SpriteOneManager.usableItems");
    }
    return nullptr;
}

SpritePtr SpriteManager::GetHighResItem(int id) const {
    if (id == kNoPicture) return nullptr;
    const IDMap* map = At(highResItemMap, id, "highResItemMap");
    if (map == nullptr) return nullptr;
    if (map->spriteNo == kSetFour) {
        const SpriteFourManager* set = SpriteFourManager::Instance();
        // Set 4 needs the original id as well, because that decides the list: id 3 with mapped
        // index 1 gives goldIAP[1].
        return set != nullptr ? set->GetItem(id, map->id) : nullptr;
    }
    if (map->spriteNo == kSetThree) {
        return FromSet<SpriteThreeManager>(&SpriteThreeManager::energyIAP, map->id,
                                           "SpriteThreeManager.energyIAP");
    }
    return nullptr;
}

SpritePtr SpriteManager::GetWaterDrop() const {
    return Single<SpriteOneManager>(&SpriteOneManager::waterDrop);
}

SpritePtr SpriteManager::GetWaterDropBG() const {
    return Single<SpriteOneManager>(&SpriteOneManager::waterDropBG);
}

// ---- shop packs ----

SpritePtr SpriteManager::GetDiamondIAPSprite(int id) const {
    if (id == kNoPicture) return nullptr;
    const IDMap* map = At(diamondIAPHashMap, id, "diamondIAPHashMap");
    // Diamond icons are taken from set 4 alone, so an entry naming another set gives null.
    if (map == nullptr || map->spriteNo != kSetFour) return nullptr;
    return FromSet<SpriteFourManager>(&SpriteFourManager::diamondIAP, map->id,
                                      "SpriteFourManager.diamondIAP");
}

// The id is the list index itself, with no map in between, unlike the diamond packs.
SpritePtr SpriteManager::GetGoldIAPSprite(int id) const {
    return FromSet<SpriteFourManager>(&SpriteFourManager::goldIAP, id, "SpriteFourManager.goldIAP");
}

SpritePtr SpriteManager::GetEnergyIAPSprite(int id) const {
    return FromSet<SpriteThreeManager>(&SpriteThreeManager::energyIAP, id, "SpriteThreeManager.energyIAP");
}

static const StaticReset kReset{"SpriteManager", &SpriteManager::ResetForTesting};
