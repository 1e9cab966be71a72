/*
 * Gives a record older than 1.03 the new-layout counterpart of one gun it owns, then equips the
 * best gun. A gun and its level form one id, group * kLevelsPerGroup + level, with levels counted
 * from 1; the map turns an old id into a new one, which is split again into group and level. The
 * version is read before it is overwritten, so the gift cannot repeat once the new version is
 * stored.
 */
#include "game/menus/update_bonuses.h"

#include <string>

#include "engine/app/prefs.h"
#include "game/core/constants.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/gun_selection_controller.h"

namespace {

constexpr int kLevelsPerGroup = Constants::gunUpgradeCount;
constexpr int kOldPremiumGroup = 5;
constexpr int kOldSecondGroup = 8;

void ResetForTesting() {
    // The hook is static, so one plugged in by a test would otherwise stay for the next.
    UpdateBonuses::resetImportStatus = nullptr;
}
const StaticReset kReset{"UpdateBonuses", &ResetForTesting};

std::map<int, int> Make103Map() {
    std::map<int, int> pairs;
    for (int id = 76; id <= 89; ++id) pairs[id] = id + 46;    // group 5 → group 8, one level higher
    pairs[90] = 91;                                           // group 5 level 15 → group 6 level 1
    for (int id = 121; id <= 131; ++id) pairs[id] = id - 11;  // group 8 → group 7, four levels higher
    pairs[132] = 120;                                         // group 8 level 12 → group 7 level 15
    for (int id = 133; id <= 135; ++id) pairs[id] = 136;      // group 8 levels 13-15 → group 9 level 1
    return pairs;
}

// Without the import timer's own reset: the stored import forgotten and the group counted as imported.
void PlainImportReset(int group) {
    engine::Prefs::DeleteKey(std::string(PlayerData::upgradeLockPrefs) + std::to_string(group));
    engine::Prefs::DeleteKey(std::string(PlayerData::upgradeLockDatePrefs) + std::to_string(group));
    PlayerData::SetGunImportComplete(group);
}

}  // namespace

const std::map<int, int> UpdateBonuses::update103Map = Make103Map();

void UpdateBonuses::CheckUpdateBonuses() {
    if (!PlayerPrefsController::prefsContainer) return;  // a scene built without a record
    if (Bonus103()) GunSelectionController::EquipBestGun();
    PlayerData::prefs().lastAppVersion = kVersion103;
    if (PlayerPrefsController* controller = PlayerPrefsController::Instance())
        controller->QuickSavePrefs("the update bonuses");
}

bool UpdateBonuses::Bonus103() {
    if (PlayerData::prefs().lastAppVersion >= kVersion103) return false;
    // One gun at most is replaced: with both groups owned, group 8 wins and group 5 gets nothing.
    TryRecompenseGun(GunOwned(kOldSecondGroup) ? kOldSecondGroup : kOldPremiumGroup);
    return true;
}

bool UpdateBonuses::GunOwned(int gun) {
    return PlayerData::GetOwnedGun(gun) > 0;
}

void UpdateBonuses::TryRecompenseGun(int oldGun) {
    if (!GunOwned(oldGun)) return;
    const auto found = update103Map.find(oldGun * kLevelsPerGroup + PlayerData::GetOwnedGun(oldGun));
    if (found == update103Map.end()) return;
    const int newId = found->second;
    // Ids start at 1 within a group, hence the - 1. Group 5 level 3 is 78, maps to 124 and gives
    // group 8, level 4; id 120 stays in group 7 as level 15.
    const int newGroup = (newId - 1) / kLevelsPerGroup;
    const int newLevel = (newId - 1) % kLevelsPerGroup + 1;
    // A higher level already owned is never lowered; an equal one still passes and is marked as
    // owned.
    if (newLevel < PlayerData::GetOwnedGun(newGroup)) return;
    GiftGun(newGroup + 1, newLevel);
}

void UpdateBonuses::GiftGun(int newGun, int upgradeLvl) {
    SpecialOfferManager::BoughtGun(newGun);
    const int group = newGun - 1;
    // The import ends before level and status are written, so the gift's values are the last ones
    // set.
    if (PlayerData::GetGunStatus(group) == GunStatus::Importing) {
        if (resetImportStatus)
            resetImportStatus(group);
        else
            PlainImportReset(group);
    }
    PlayerData::SetOwnedGun(group, upgradeLvl);
    PlayerData::SetGunStatus(group, GunStatus::Owned);
}
