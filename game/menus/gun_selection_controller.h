#pragma once
// The controller of the gun page: its cursor (the selected gun group), the
// group's saved state as the page shows it, moving between groups and
// equipping; and the buying side (gun_selection_controller_purchase.cpp):
// the two price buttons, the taps that choose a popup, and UpgradeGun, which
// pays and then raises the level, starts a timed import or completes one.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/loading/bundles/asset_bundle_element.h"
#include "game/menus/gun_paginator_helper.h"
#include "game/menus/gun_status_helper.h"
#include "game/player/gun.h"
#include "game/player/gun_status.h"
#include "game/ui/sprite_color_effects.h"

class BasicButton;
class GunLockUpdater;
class GunPopups;
class GunSelecionCameraController;
class PaginationButton;
class StatsArrow;
class StringLabel;

namespace Vexmo::AssetBundles {
class GunPageBundleManager;
}

class GunSelectionController final : public engine::Component {
public:  // engine callbacks
    // The opening rules: the tutorial's first gun, the group a caller chose
    // (gunSelectOverride), else the equipped or the best ready gun. The page's
    // object stays active while other pages are shown, so the rules run again
    // each time the gun page is shown (a page change to it).
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;  // the price buttons' targets

public:  // lifecycle
    void Init();

public:  // reading and refreshing
    void GetGunInfo();
    void UpdateGunInfo();
    void RefreshText() {
        GetGunInfo();
        UpdateGunInfo();
    }
    // The gold then the diamond button; also when a group's models finish loading.
    void UpdateButtons();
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

public:  // price buttons
    void UpdateGoldButton();
    void UpdateDiamondButton();
    void CheckGoldPrice();
    void HideGoldButton();
    void HideDiamondButton();
    // The record selectedGunID + gunOwnDiff exists and takes time to import.
    [[nodiscard]] bool CheckImportLock(int gunOwnDiff) const;

public:  // taps and purchases; currency codes 1 diamonds, 3 gold
    void TryUpgradeGunWithGold();
    void ImportGunPopup() { TryUpgradeGunWithGold(); }
    void TryUpgradeGunWithDiamond();
    // Pays through the checked spend and buys the level; false, with nothing
    // changed, when the balance no longer covers the price (a second tap).
    bool UpgradeGun(int currency);
    void NormalUpgrade();
    void ImportGunWithPremium();
    void ImportGun();
    // Pays the skip price of the running import and completes it; false when short.
    bool FinishImportWithDiamonds();
    void RunStatsAnim(bool normalStatsAnim);
    void RunNormalUpgradeAnim(std::function<void()> onLaunched);
    void PostUpgradeAnimUpdate();
    void GoToShop();
    [[nodiscard]] int GetGoldCost() const noexcept { return upgradeGoldCost; }
    [[nodiscard]] int GetDiamondCost() const noexcept { return upgradeDiamondCost; }
    // 1 when the group is owned (the next level is bought), else 0 (level 1).
    [[nodiscard]] int GunOwnDiff() const noexcept { return ownedGunLvl > 0 ? 1 : 0; }
    // Levels 5, 10 and 15.
    [[nodiscard]] static bool IsScopeUpgrade(int gunID) noexcept;
    static constexpr float goldCountSeconds = 2.0f;  // the top bar's count of a gold price
    static constexpr float tutorialStepDelay = 0.4f;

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
    engine::Ref<GunPopups> gunPopups;
    engine::Ref<GunLockUpdater> gunLockUpdater;  // the import countdown, hidden on every step
    engine::Ref<StatsArrow> statsArrow;
    // One price button: the button, its price text and the label that
    // replaces the text at the top level.
    struct PriceButton {
        engine::Ref<BasicButton> button;
        engine::Ref<StringLabel> text;
        engine::Ref<StringLabel> fullyUpgradeLabel;
    };
    PriceButton goldButton;
    PriceButton diamondButton;
    engine::Ref<engine::GameObject> bg;          // the import marker's backing on the gold button
    engine::Ref<engine::GameObject> Icon;        // the import marker
    engine::Ref<SpriteColorEffects> importIcon;  // greyed over 0.4 s while no import marker shows

public:                        // state
    int selectedGunGroup = 0;  // 0 to 13
    int ownedGunLvl = 0;       // 0: not owned, else 1 to 15
    GunStatus selectedGunStatus = GunStatus::NotOwned;
    bool gunSelectOverride = false;  // set by the caller that chose the group, consumed on opening
    double lastTimeSwitch = -1e9;    // engine time of the last step between groups
    int upgradeGoldCost = 0;         // the prices last put on the buttons
    int upgradeDiamondCost = 0;      // while importing: the skip price
    bool pageShown = false;          // the gun page was the active page at the last page change

    static void ResetForTesting() noexcept { instance.Reset(); }

private:
    using BundleStatus = Vexmo::AssetBundles::AssetBundleElement::BundleStatus;

    void OpenPage();
    void MenuPageChanged();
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
    [[nodiscard]] const Gun* PricingRecord() const;
    [[nodiscard]] const Gun* CurrentRecord() const;
    [[nodiscard]] bool ScopeAnimationPending() const;
    void StartTimedImport(const Gun& bought);
    // The stats panel and the upgrade bar of the shown record; `slide` plays
    // the panel's slide towards the step's direction (+1 next, −1 previous).
    void SwitchStats(int slide);
    // A finished import of the shown group plays its scope animation once
    // the page's animations are over.
    void TryStartPendingImportAnim();
};
