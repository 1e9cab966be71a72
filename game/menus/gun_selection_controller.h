#pragma once
// The controller of the gun page. Only the status query that other code asks
// without the page, the selected gun group and the page instance are here so
// far.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/gun_paginator_helper.h"
#include "game/menus/gun_status_helper.h"

class GunSelectionController final : public engine::Component {
public:  // queries
    // The strip state of a gun group (0 to 13). A group with any saved status
    // but NotOwned is Equipped or TapToEquip; one not owned is CompleteWorld
    // while the player's latest tier is below its level-1 map lock. A group
    // without a gun record throws the table's std::out_of_range.
    [[nodiscard]] static GunStatusHelper::GunState GetGunStatus(int gunGroup);

public:  // the page
    // Refreshes the price buttons; the buttons are still to come.
    void UpdateButtons() {}

    static inline engine::Ref<GunSelectionController> instance;
    int selectedGunGroup = 0;  // 0 to 13
    // The dots of the page in the menu scene.
    engine::Ref<GunPaginatorHelper> gunPaginatorHelper;
};
