#include "game/menus/gun_selection_controller.h"

#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/player/gun_status.h"

GunStatusHelper::GunState GunSelectionController::GetGunStatus(int gunGroup) {
    using GunState = GunStatusHelper::GunState;
    if (PlayerData::GetGunStatus(gunGroup) != GunStatus::NotOwned)
        return PlayerData::equippedGunGroup() == gunGroup ? GunState::Equipped : GunState::TapToEquip;
    // The lock of the group asked about, not of the gun the page shows: the
    // next-gun queries ask for groups the page may not be on.
    const int mapLock = GameDataHolder::GetGun(gunGroup * Constants::gunUpgradeCount + 1).mapLockMin;
    return PlayerData::latestTier() < mapLock ? GunState::CompleteWorld : GunState::BuyToEquip;
}
