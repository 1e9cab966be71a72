/*
 * Keeps the gun page's dots in step with the selection and the player's tier. Changes to a dot go
 * through Dot, which checks the index, and ChangeSelectedGun moves the selection before it runs
 * the lock pass over the groups.
 */
#include "game/menus/gun_paginator_helper.h"

#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/ui/widgets/paginator_element.h"

PaginatorElement* GunPaginatorHelper::Dot(int gunNo) {
    if (gunNo < 0 || static_cast<std::size_t>(gunNo) >= paginatorElements.size()) return nullptr;
    return &paginatorElements[static_cast<std::size_t>(gunNo)];
}

void GunPaginatorHelper::SetGunSelectionStatus(int gunNo, PaginatorSelectStatus status) {
    if (PaginatorElement* dot = Dot(gunNo)) dot->SetSelectStatus(status);
}

void GunPaginatorHelper::ChangeGunStatus(int gunNo, PaginatorStatus status) {
    if (PaginatorElement* dot = Dot(gunNo)) dot->SetStatus(status);
}

void GunPaginatorHelper::ChangeSelectedGun(int lastGunNo, int currentGunNo) {
    // Unselecting comes first, so a call with the same group twice still leaves its dot selected.
    SetGunSelectionStatus(lastGunNo, PaginatorSelectStatus::Unselected);
    SetGunSelectionStatus(currentGunNo, PaginatorSelectStatus::Selected);
    UpdateGunStatus();
}

void GunPaginatorHelper::UpdateGunStatus() {
    for (int group = 0; group < Constants::gunCount; ++group) {
        const Gun* first = GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + 1);
        // A group without a level-1 record counts as unlocked. With a map lock of 4, tier 3 is
        // locked and tier 4 is not.
        const bool locked = first != nullptr && PlayerData::latestTier() < first->mapLockMin;
        ChangeGunStatus(group, locked ? PaginatorStatus::Locked : PaginatorStatus::Normal);
    }
}

void GunPaginatorHelper::SetGunName(std::string_view textId) {
    if (auto* label = gunName.Get()) label->RefreshWithId(textId);
}
