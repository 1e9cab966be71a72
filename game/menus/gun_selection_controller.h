#pragma once
// The controller of the gun page: its cursor (the selected gun group), the
// group's saved state as the page shows it, moving between groups and
// equipping. Prices, upgrades and imports build on it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/loading/bundles/asset_bundle_element.h"
#include "game/menus/gun_paginator_helper.h"
#include "game/menus/gun_status_helper.h"
#include "game/player/gun_status.h"

class GunSelecionCameraController;
class PaginationButton;
class StringLabel;

namespace Vexmo::AssetBundles {
class GunPageBundleManager;
}

class GunSelectionController final : public engine::Component {
public:  // engine callbacks
    // The opening rules: the tutorial's first gun, the group a caller chose
    // (gunSelectOverride), else the equipped or the best ready gun.
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

public:  // lifecycle
    void Init();

public:  // reading and refreshing
    void GetGunInfo();
    void UpdateGunInfo();
    void RefreshText() {
        GetGunInfo();
        UpdateGunInfo();
    }
    // Refreshes the price buttons; they come with the purchases.
    void UpdateButtons() {}
    void UpdateGunState(GunStatusHelper::GunState state);

public:  // moving between groups
    void ChangeGun(int desiredGunGroup);
    void NextGun();
    void PreviousGun();
    [[nodiscard]] int GetSelectedGunGroup() const;
    // The store's way here: the page on the group, its level-1 gun equipped,
    // and back to the main page.
    static void OpenOnGroup(int gunGroup);

public:  // equipping
    // The tap on the preview; true when the strip asked for the tap.
    bool SelectGun();
    void SelectGun(int gunID);
    void TryUpdateEquippedGun();
    // The owned gun with the most damage (the later group on a tie).
    static void EquipBestGun();

public:  // queries
    // The strip state of a gun group (0 to 13). A group without a gun record
    // is a content error: logged, and the group reads as NotOwned.
    [[nodiscard]] static GunStatusHelper::GunState GetGunStatus(int gunGroup);
    [[nodiscard]] int selectedGunID() const;
    void SetSelectedGunID(int gunID);

public:  // scene references
    static inline engine::Ref<GunSelectionController> instance;
    engine::Ref<GunPaginatorHelper> gunPaginatorHelper;
    engine::Ref<GunStatusHelper> gunStatusHelper;
    engine::Ref<GunSelecionCameraController> gunSelecionCameraController;
    engine::Ref<Vexmo::AssetBundles::GunPageBundleManager> gunBundleManager;
    engine::Ref<PaginationButton> previousButton;
    engine::Ref<PaginationButton> nextButton;
    engine::Ref<StringLabel> actionLabel;

public:                        // state
    int selectedGunGroup = 0;  // 0 to 13
    int ownedGunLvl = 0;       // 0: not owned, else 1 to 15
    GunStatus selectedGunStatus = GunStatus::NotOwned;
    bool gunSelectOverride = false;  // set by the caller that chose the group, consumed on opening
    double lastTimeSwitch = -1e9;    // engine time of the last step between groups

    static void ResetForTesting() noexcept { instance.Reset(); }

private:
    using BundleStatus = Vexmo::AssetBundles::AssetBundleElement::BundleStatus;

    void TutorialStartGunPart();
    void StandardEnable();
    void Step(int direction);
    void SwitchGun(int lastGunGroupID);
    void SetPaginationButton();
    void MoveGunCamToGunPosition(bool hideWeapon);
    void UpdateGunPaginator();
    void ShowGunName();
    void ShowEquipped();
    void UpdateTutorialElement() const;
    [[nodiscard]] BundleStatus StatusOf(int group) const;
    [[nodiscard]] bool IsGunReady(int group) const;
    [[nodiscard]] int GetBestAvailableGun() const;
};
