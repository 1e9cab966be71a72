// The buying side of the gun page: price buttons, the taps that choose a
// popup, and the purchase itself.

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/stored_date.h"
#include "game/data/string_label.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/fx/sound_manager.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_lock_updater.h"
#include "game/menus/gun_popups.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/stats_arrow.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"

namespace {

// Tint of importIcon whenever the import marker is off, that is, when the next level has no import
// time or an import is already running.
constexpr engine::Color kMarkerOff{0.27f, 0.27f, 0.27f, 1};

// Scene references may be empty, so this helper and the ones below skip a missing object, and a
// button without a label or grey sprite still updates its other parts.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetLabelShown(const engine::Ref<StringLabel>& label, bool shown) {
    if (StringLabel* target = label.Get()) target->gameObject().SetActive(shown);
}

void SetButtonEnabled(const GunSelectionController::PriceButton& price, bool enabled) {
    if (BasicButton* button = price.button.Get()) button->SetButtonActiveInstant(enabled);
}

// Switches just the first entry of grayscaleElements. The list is tested for emptiness beforehand
// because front() on an empty container is undefined.
void SetFirstGreyShown(const GunSelectionController::PriceButton& price, bool shown) {
    BasicButton* button = price.button.Get();
    if (button == nullptr || button->grayscaleElements.empty()) return;
    if (engine::SpriteRenderer* grey = button->grayscaleElements.front().Get())
        grey->gameObject().SetActive(shown);
}

void ShowPrice(const GunSelectionController::PriceButton& price, int amount) {
    if (StringLabel* text = price.text.Get())
        text->UpdateText(IntExtensions::ToStringCurrency(amount, Global::numberFormat));
}

void ClearPrice(const GunSelectionController::PriceButton& price) {
    if (StringLabel* text = price.text.Get()) text->UpdateText("");
}

// The top level: the price gives way to a label.
void ShowFullyUpgraded(const GunSelectionController::PriceButton& price, std::string_view textId) {
    // ResetFace reverses the visibility changes made here. Both update methods call it first, or
    // the label would stay on when the player moves to a gun with levels left to buy.
    SetButtonEnabled(price, false);
    SetFirstGreyShown(price, false);
    if (StringLabel* label = price.fullyUpgradeLabel.Get()) {
        label->gameObject().SetActive(true);
        label->RefreshWithId(textId);
    }
    SetLabelShown(price.text, false);
}

// Restores visibility only. The enabled flag and the price string keep their old values, so every
// branch that runs after this has to set the flag, and the string wherever the price is seen.
void ResetFace(const GunSelectionController::PriceButton& price) {
    SetLabelShown(price.fullyUpgradeLabel, false);
    SetLabelShown(price.text, true);
    SetFirstGreyShown(price, true);
}

[[nodiscard]] int StepNumber() noexcept {
    return static_cast<int>(TutorialManager::step);
}

}  // namespace

// Ids are group * gunUpgradeCount + level, so the remainder is the level within the group; 0
// stands for a level equal to gunUpgradeCount, whose id is the next multiple. For group 2, level
// 5, the id is 2 * gunUpgradeCount + 5, the remainder is 5 and the result is true.
bool GunSelectionController::IsScopeUpgrade(int gunID) noexcept {
    const int level = gunID % Constants::gunUpgradeCount;
    return level == 0 || level == 5 || level == 10;
}

// The record the next purchase pays for: GunOwnDiff() is the step from the selected id to the id
// being bought. It can be null, and each caller handles that case itself.
const Gun* GunSelectionController::PricingRecord() const {
    return GameDataHolder::guns.Find(selectedGunID() + GunOwnDiff());
}

// Level 0, a group not owned, is read as level 1, since ids within a group start at 1. The record
// alone therefore can't tell "not owned" from "level 1", which is why the callers also test
// ownedGunLvl > 0 before showing a gun as fully upgraded.
const Gun* GunSelectionController::CurrentRecord() const {
    return GameDataHolder::guns.Find(selectedGunGroup * Constants::gunUpgradeCount +
                                     std::max(ownedGunLvl, 1));
}

bool GunSelectionController::ScopeAnimationPending() const {
    // Only a page that can show the animation waits for it.
    return GunUpgradeHelper::instance.Get() != nullptr && PlayerData::ImportedGunCount() > 0 &&
           PlayerData::GetImportedGun(0) == selectedGunGroup;
}

// Tells whether the level at that offset takes time to import. A missing record counts as no
// import time.
bool GunSelectionController::CheckImportLock(int gunOwnDiff) const {
    const Gun* gun = GameDataHolder::guns.Find(selectedGunID() + gunOwnDiff);
    return gun != nullptr && gun->upgradeTime > 0;
}

// ---- price buttons ----

void GunSelectionController::UpdateButtons() {
    // A scene built before the record is read shows no prices.
    if (!PlayerPrefsController::prefsContainer) return;
    // Both calls also store upgradeGoldCost and upgradeDiamondCost, the amounts that the taps
    // compare with the balance and UpgradeGun spends. After a change of gun, level or status they
    // must run again, or the player would be charged the previous price.
    UpdateGoldButton();
    UpdateDiamondButton();
}

// One branch picks the face (importing, fully upgraded, or priced), and the checks after it only
// ever disable the button. Keep that order: CheckGoldPrice enables the button and would override a
// check placed before it.
void GunSelectionController::UpdateGoldButton() {
    ResetFace(goldButton);
    const bool marker = CheckImportLock(GunOwnDiff()) && selectedGunStatus != GunStatus::Importing;
    SetShown(bg, marker);
    SetShown(Icon, marker);
    if (SpriteColorEffects* icon = importIcon.Get())
        icon->SetColor(marker ? engine::Color::white() : kMarkerOff);

    const Gun* current = CurrentRecord();
    if (PlayerData::GetGunStatus(selectedGunGroup) == GunStatus::Importing) {
        HideGoldButton();
    } else if (current != nullptr && current->IsMaximumUpgraded() && ownedGunLvl > 0) {
        ShowFullyUpgraded(goldButton, "gun_upgraded");
    } else {
        const Gun* pricing = PricingRecord();
        // A missing record gives -1, not 0, because CheckGoldPrice hides negative prices only. A
        // level costing 0 gold therefore stays on sale, whereas the diamond button treats 0 as
        // "not sold for diamonds".
        upgradeGoldCost = pricing != nullptr ? pricing->cost1Quant : -1;
        // A gun locked behind a map tier still shows what it will cost, but can't be bought. This
        // applies to level 0 only; an owned gun goes on to the normal price check.
        if (ownedGunLvl == 0 && GetGunStatus(selectedGunGroup) == GunStatusHelper::GunState::CompleteWorld) {
            ShowPrice(goldButton, upgradeGoldCost);
            SetButtonEnabled(goldButton, false);
        } else {
            CheckGoldPrice();
        }
        if (StatusOf(selectedGunGroup) != BundleStatus::Available) SetButtonEnabled(goldButton, false);
    }
    if (ScopeAnimationPending()) SetButtonEnabled(goldButton, false);
    // Between buying the first gun and the first main contract the tutorial leads elsewhere.
    if (StepNumber() <= 148 && TutorialManager::StepIsDone(TutorialStep::BuyFirstGun))
        SetButtonEnabled(goldButton, false);
}

void GunSelectionController::UpdateDiamondButton() {
    ResetFace(diamondButton);
    const Gun* current = CurrentRecord();
    const bool available = StatusOf(selectedGunGroup) == BundleStatus::Available;
    if (PlayerData::GetGunStatus(selectedGunGroup) == GunStatus::Importing) {
        // The skip of the level being imported, also a level 1 of a group not owned.
        const Gun* importing = PricingRecord();
        // upgradeDiamondCost has two meanings: during an import it is the price of skipping the
        // wait, otherwise the price of the next level. FinishImportWithDiamonds spends the first,
        // UpgradeGun the second, so this field must match the status of the group.
        upgradeDiamondCost = importing != nullptr ? importing->upgradeSkipQuant : 0;
        if (upgradeDiamondCost < 1 || !available) {
            HideDiamondButton();
            return;
        }
        ShowPrice(diamondButton, upgradeDiamondCost);
        SetButtonEnabled(diamondButton, true);
    } else if (current != nullptr && current->IsMaximumUpgraded() && ownedGunLvl > 0) {
        ShowFullyUpgraded(diamondButton, "gun_fully");
    } else {
        const Gun* pricing = PricingRecord();
        upgradeDiamondCost = pricing != nullptr ? pricing->cost2Quant : 0;
        if (ownedGunLvl == 0 && GetGunStatus(selectedGunGroup) == GunStatusHelper::GunState::CompleteWorld) {
            ShowPrice(diamondButton, upgradeDiamondCost);
            SetButtonEnabled(diamondButton, false);
        } else if (upgradeDiamondCost < 1) {
            // Hiding already disables the button, so leaving early misses nothing: the checks
            // further down can only disable it as well.
            HideDiamondButton();
            return;
        } else {
            ShowPrice(diamondButton, upgradeDiamondCost);
            SetButtonEnabled(diamondButton, true);
        }
        if (!available) SetButtonEnabled(diamondButton, false);
    }
    if (ScopeAnimationPending()) SetButtonEnabled(diamondButton, false);
    // Stricter than the gold rule: diamonds stay off through this step whether or not BuyFirstGun
    // is done, while gold is held back only once it is done. Until then the first gun can be
    // bought with gold.
    if (StepNumber() <= 148) SetButtonEnabled(diamondButton, false);
}

void GunSelectionController::CheckGoldPrice() {
    if (upgradeGoldCost < 0) {
        HideGoldButton();
        return;
    }
    ShowPrice(goldButton, upgradeGoldCost);
    SetButtonEnabled(goldButton, true);
}

// Leaves the button object active, but disabled and with an empty price, so a later ShowPrice and
// SetButtonEnabled are enough to bring it back.
void GunSelectionController::HideGoldButton() {
    SetButtonEnabled(goldButton, false);
    ClearPrice(goldButton);
}

void GunSelectionController::HideDiamondButton() {
    SetButtonEnabled(diamondButton, false);
    ClearPrice(diamondButton);
}

// ---- taps ----

void GunSelectionController::TryUpgradeGunWithGold() {
    GunSelectionRotation::RotationOff.Fire();
    // Gold has no part in a running import; only the diamond button acts then, as the skip.
    if (selectedGunStatus == GunStatus::Importing) return;
    SwrveEventsController::SendEventOnce("tutorial.menu.step15_weapons_price_tap");
    SwrveEventsController::SendEvent("guns_buy.soft.buy");
    const int gunOwnDiff = GunOwnDiff();
    // A balance equal to the price is enough: 500 gold against a price of 500 gives 0 and is not
    // short, while 499 gives -1 and is. This only selects the popup; the spend in UpgradeGun
    // checks the balance again.
    const bool isShort = PlayerData::gold() - upgradeGoldCost < 0;
    const GunPopups::PopupKind kind =
        GunPopups::Choose(CurrencyEnum::Gold, isShort, CheckImportLock(gunOwnDiff), false);
    if (GunPopups* popups = gunPopups.Get()) popups->Show(kind, gunOwnDiff);
}

void GunSelectionController::TryUpgradeGunWithDiamond() {
    GunSelectionRotation::RotationOff.Fire();
    SwrveEventsController::SendEventOnce("tutorial.menu.step15_weapons_price_tap");
    SwrveEventsController::SendEvent("guns_buy.premium.buy");
    const bool importing = selectedGunStatus == GunStatus::Importing;
    // While importing the button holds the skip price of the record imported.
    const bool isShort = PlayerData::diamonds() - upgradeDiamondCost < 0;
    // The import-lock argument is false because diamonds never start a timer: UpgradeGun sends a
    // diamond import straight to ImportGunWithPremium. The last argument tells the popup choice
    // that this tap is about skipping the current import.
    const GunPopups::PopupKind kind = GunPopups::Choose(CurrencyEnum::Diamond, isShort, false, importing);
    if (GunPopups* popups = gunPopups.Get()) popups->Show(kind, GunOwnDiff());
}

// ---- buying ----

bool GunSelectionController::UpgradeGun(int currency) {
    // Read before the level and status change below, because the SendGunBought test at the end
    // needs the difference as it was when the player confirmed. The bought record is fetched early
    // for the same reason.
    const int gunOwnDiff = GunOwnDiff();
    const Gun* bought = PricingRecord();
    if (bought == nullptr) {
        engine::LogError("[GUN SELECTION] no gun record " + std::to_string(selectedGunID() + gunOwnDiff) +
                         " to buy");
        return false;
    }
    // Checked spends: a second confirm of the same price, or a balance changed
    // since the popup opened, is refused before anything changes.
    if (currency == RewardDispatcher::kDiamonds) {
        if (!ShopController::TrySpendDiamonds(upgradeDiamondCost, true)) return false;
    } else if (currency == RewardDispatcher::kGold) {
        if (!ShopController::TrySpendGold(upgradeGoldCost, goldCountSeconds, true)) return false;
    }
    engine::Log("[GUN SELECTION] gun " + std::to_string(bought->id) + " bought for " +
                (currency == RewardDispatcher::kDiamonds ? std::to_string(upgradeDiamondCost) + " diamonds"
                                                         : std::to_string(upgradeGoldCost) + " gold"));
    if (!TutorialManager::StepIsDone(TutorialStep::BuyFirstGun)) {
        SwrveEventsController::SendEventOnce("tutorial.menu.step16_weapons_popup_buy_tap");
        if (TutorialElementsHolder* tutorial = TutorialElementsHolder::Instance())
            tutorial->HideCurrentElement();
    }
    RoutineManager::LaunchRoutine(
        MenuTutorialController::DoStep(TutorialStep::BuyFirstGun, TutorialStep::GoToMapMenu, true),
        tutorialStepDelay);
    // For a timed import this is provisional: StartTimedImport further down replaces Owned with
    // Importing, both here and in PlayerData.
    selectedGunStatus = GunStatus::Owned;
    PlayerData::SetGunStatus(selectedGunGroup, GunStatus::Owned);
    // Groups count from 0, while this call is given a number counted from 1: group 0 is passed as
    // 1.
    SpecialOfferManager::BoughtGun(selectedGunGroup + 1);

    // Three outcomes follow. A plain level is raised at once; gold on a level with upgradeTime
    // above 0 starts the countdown; everything else, such as diamonds or a scope level with
    // upgradeTime 0, is imported without waiting.
    const bool isImport = IsScopeUpgrade(bought->id) || bought->upgradeTime > 0;
    if (!isImport) {
        // Raised now and not inside the routine, so that GunSwipe already refuses touches while
        // NormalUpgrade waits for the popup animation to end.
        Global::SetAnimationCounter(Global::animationCounter() + 1);
        // The level is raised on the page and in PlayerData before the animation is queued, so the
        // purchase counts even if the page is gone by the time the routine runs. The import
        // branches leave ownedGunLvl alone here.
        ++ownedGunLvl;
        PlayerData::SetOwnedGun(selectedGunGroup, ownedGunLvl);
        const engine::Ref<GunSelectionController> self(this);
        RoutineManager::LaunchSafe(&PopupHelper::CheckAnimCnt, [self] {
            if (GunSelectionController* page = self.Get()) page->NormalUpgrade();
        });
    } else if (currency == RewardDispatcher::kGold && bought->upgradeTime > 0) {
        StartTimedImport(*bought);
    } else {
        ImportGunWithPremium();
    }
    GetGunInfo();
    // A level 1 still importing is no gun to equip yet.
    if (ownedGunLvl > 0) (void)SelectGun();
    // A difference of 0 means the selected id itself was bought, not a level above it.
    if (gunOwnDiff == 0) SwrveUserAttributesManager::SendGunBought();
    return true;
}

void GunSelectionController::StartTimedImport(const Gun& bought) {
    // Run receives nothing but the group, so the start date and the duration in seconds are stored
    // under that group's keys before it is called.
    engine::Prefs::SetString(GunLockTimer::DateKey(selectedGunGroup), StoredDate::NowText());
    engine::Prefs::SetInt(GunLockTimer::TimeKey(selectedGunGroup), bought.upgradeTime);
    GunLockTimer::Run(selectedGunGroup);
    engine::Log("[GUN IMPORT] gun " + std::to_string(bought.id) + " imports for " +
                std::to_string(bought.upgradeTime) + " s");
    // Both copies of the status must change before the buttons are refreshed: UpdateGoldButton
    // reads the page's copy for the marker and PlayerData's for the branch. The refresh then
    // empties the gold button and turns the diamond button into the skip price.
    PlayerData::SetGunStatus(selectedGunGroup, GunStatus::Importing);
    selectedGunStatus = GunStatus::Importing;
    if (StringLabel* label = actionLabel.Get()) label->RefreshWithId("other_skip_time_lock");
    UpdateGoldButton();
    UpdateDiamondButton();
}

void GunSelectionController::NormalUpgrade() {
    // Set before any animation starts, because TryStartPendingImportAnim gives up when it finds
    // this flag on, which keeps a scope animation from starting over this one.
    GunUpgradeHelper::animationActive = true;
    RunStatsAnim(true);
    TryUpdateEquippedGun();
    // The skip button is enabled from the callback, so it comes on when the camera reports the
    // launch, or immediately if there is no camera controller.
    RunNormalUpgradeAnim([] {
        if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get()) helper->EnableNormalSkipAnimBtn();
    });
}

void GunSelectionController::ImportGunWithPremium() {
    const engine::Ref<GunSelectionController> self(this);
    RoutineManager::LaunchSafe(&PopupHelper::CheckAnimCnt, [self] {
        if (GunSelectionController* page = self.Get()) page->ImportGun();
    });
}

void GunSelectionController::ImportGun() {
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    GunLockTimer::GunImported(selectedGunGroup);
    // Without the scope animation (another page, no stats panel) the page shows the level now.
    if (!GunUpgradeHelper::animationActive) RefreshText();
}

bool GunSelectionController::FinishImportWithDiamonds() {
    // The spend comes first: if it is refused, the popup stays open and the timer keeps running.
    // On success the popup is closed before the import is queued, as ImportGunWithPremium waits
    // for the popup animation check.
    if (!ShopController::TrySpendDiamonds(upgradeDiamondCost, true)) return false;
    engine::Log("[GUN IMPORT] import of gun group " + std::to_string(selectedGunGroup) + " skipped for " +
                std::to_string(upgradeDiamondCost) + " diamonds");
    PopupHelper::ClosePopup();
    ImportGunWithPremium();
    GunLockTimer::StopTimer(selectedGunGroup);
    return true;
}

void GunSelectionController::RunStatsAnim(bool normalStatsAnim) {
    GetGunInfo();
    if (auto* camera = gunSelecionCameraController.Get())
        camera->MarkUpgradeKind(selectedGunGroup, normalStatsAnim);
    if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get()) helper->RunStatsAnim();
    SoundManager::PlayGunStatsUpgradeAnim();
    if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get())
        helper->SetUpgradeLevel(ownedGunLvl > 0 ? ownedGunLvl : 1);
    // Loads the prices that follow from the new level, so that the next tap doesn't use the amount
    // just paid.
    UpdateButtons();
    UpdateGunState(GetGunStatus(selectedGunGroup));
}

// onLaunched is called even without a camera controller, so callers can rely on it for steps that
// must happen; an empty function is accepted.
void GunSelectionController::RunNormalUpgradeAnim(std::function<void()> onLaunched) {
    if (auto* camera = gunSelecionCameraController.Get()) {
        camera->RunNormalUpgradeAnim(std::move(onLaunched));
    } else if (onLaunched) {
        onLaunched();
    }
}

void GunSelectionController::PostUpgradeAnimUpdate() {
    GetGunInfo();
    UpdateGunInfo();
    if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get()) {
        helper->UpdateStats();
        helper->SetUpgradeLevel(ownedGunLvl > 0 ? ownedGunLvl : 1);
    }
}

void GunSelectionController::GoToShop() {
    PopupHelper::FadeOut();
    // Drops all listeners of the event before the shop opens, so whoever needs to hear about a
    // purchase there must subscribe after this point.
    ShopController::PurchaseCompleted.Clear();
    if (MainMenuController* menu = MainMenuController::instance.Get()) menu->OpenShopGoldPage();
}

// ---- the stats panel and finished imports ----

void GunSelectionController::DeclareMethods(engine::MethodTable& table) const {
    // The strings are separate from the C++ names: renaming a method does not rename its entry,
    // and lookups by the old string depend on that string staying the same.
    table.Add("TryUpgradeGunWithGold", &GunSelectionController::TryUpgradeGunWithGold);
    table.Add("TryUpgradeGunWithDiamond", &GunSelectionController::TryUpgradeGunWithDiamond);
    table.Add("ImportGunPopup", &GunSelectionController::ImportGunPopup);
    table.Add("NextGun", &GunSelectionController::NextGun);
    table.Add("PreviousGun", &GunSelectionController::PreviousGun);
}

void GunSelectionController::SwitchStats(int slide) {
    GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get();
    if (helper == nullptr || !PlayerPrefsController::prefsContainer) return;
    if (StatsArrow* arrows = statsArrow.Get()) {
        const Gun* shown = GameDataHolder::guns.Find(selectedGunID());
        // Arrows point to a next level, so they are off when there is none to compare with: no
        // record, top level, or a gun not owned.
        if (shown == nullptr || shown->IsMaximumUpgraded() || selectedGunStatus == GunStatus::NotOwned) {
            arrows->DisableAll();
        } else {
            arrows->EnableAll();
        }
    }
    helper->SetUpgradeLevel(ownedGunLvl > 0 ? ownedGunLvl : 1);
    // The next tick of the new group's countdown, within 0.5 s, shows it again.
    if (GunLockUpdater* countdown = gunLockUpdater.Get(); countdown != nullptr && slide != 0)
        countdown->UpdateTimer(-1, -1);
    // The sign of slide gives the direction: -1 calls SlideStats(true), 1 calls SlideStats(false).
    // With 0, or when SlideStats returns false, the numbers are updated in place, so the panel
    // never keeps the previous gun's stats.
    if (slide == 0 || !helper->SlideStats(slide < 0)) helper->UpdateStats();
}

void GunSelectionController::TryStartPendingImportAnim() {
    if (!PlayerPrefsController::prefsContainer || !PlayerData::IsImported(selectedGunGroup)) return;
    const engine::Ref<GunSelectionController> self(this);
    // Copied by value so that the routine can compare the group of this request with the one
    // selected when it finally runs.
    const int group = selectedGunGroup;
    RoutineManager::LaunchSafe(
        [] { return Global::CheckAnimCnt() && PopupHelper::CheckAnimCnt(); },
        [self, group] {
            GunSelectionController* page = self.Get();
            GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get();
            if (page == nullptr || helper == nullptr || GunUpgradeHelper::animationActive) return;
            // The player may have moved on, or the page closed, meanwhile.
            if (page->selectedGunGroup != group || !PlayerData::IsImported(group) ||
                Global::ActivePage() != Global::MenuPages::Gun)
                return;
            helper->StartScopeUpgradeAnimationIn();
        });
}
