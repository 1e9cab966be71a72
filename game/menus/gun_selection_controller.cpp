/*
 * Drives the gun page around one cursor, selectedGunGroup. Opening or moving sets the cursor
 * first, then GetGunInfo copies the group's saved level and status into the page, and only then
 * are the strip, dots, buttons and stats redrawn from those copies. Jumps place the camera at once
 * and redraw everything, while single steps slide it and update only the two groups involved.
 * Equipping writes the gun id through PlayerData, saves, and then shows the result. A gun id packs
 * group and level into one number, group * gunUpgradeCount + level, with levels counted from 1.
 */
#include "game/menus/gun_selection_controller.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_label.h"
#include "game/fx/sound_manager.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/pagination_button.h"

namespace {

constexpr std::string_view kLogTag = "[GUN SELECTION] ";
// Slightly shorter than the camera's 0.6 s slide, so steps can follow one another almost without a
// pause but cannot pile up.
constexpr double kSwitchDebounceSeconds = 0.55;
constexpr int kLastGroup = Constants::gunCount - 1;
// Must stay equal to kStep in the camera controller, or the camera stops between turntables. Group
// 3 stands at x 12.
constexpr int kCameraStep = 4;  // the camera's x per gun group

// The id of the group's level 1 record. With 15 levels per group, group 0 starts at 1 and group 2
// at 31.
int FirstRecordOf(int group) {
    return group * Constants::gunUpgradeCount + 1;
}

std::string GunNameId(int group) {
    return "gunName_" + std::to_string(group);
}

}  // namespace

static const StaticReset kReset{"GunSelectionController", &GunSelectionController::ResetForTesting};

void GunSelectionController::Init() {
    instance = this;
    if (auto* bundles = gunBundleManager.Get()) bundles->Init();
}

// The instance is cleared only while it still points here, so removing an old page does not
// unregister a newer one that has already run Init.
void GunSelectionController::OnRemoved() {
    Global::onMenuPageChanged.Remove(*this, &GunSelectionController::MenuPageChanged);
    if (instance.Get() == this) instance.Reset();
}

void GunSelectionController::OnActivated() {
    if (auto* bundles = gunBundleManager.Get()) bundles->Enable();
    // Removed before it is added, so a repeated activation leaves one subscription and a page
    // change is handled once.
    Global::onMenuPageChanged.Remove(*this, &GunSelectionController::MenuPageChanged);
    Global::onMenuPageChanged.Add(*this, &GunSelectionController::MenuPageChanged);
    // Recorded before opening, so that the next page change is compared with the state at
    // activation.
    pageShown = Global::ActivePage() == Global::MenuPages::Gun;
    OpenPage();
}

void GunSelectionController::MenuPageChanged() {
    const bool shown = Global::ActivePage() == Global::MenuPages::Gun;
    // Only the change from hidden to shown counts. A notification that arrives while the gun page
    // is already shown must not run the opening rules again, as they would move the cursor back to
    // the equipped gun.
    const bool opened = shown && !pageShown;
    pageShown = shown;
    // An import the clock finished while another page was shown plays here,
    // and the page prices the level it delivered.
    if (opened) OpenPage();
}

void GunSelectionController::OpenPage() {
    // A scene built before the record is read (a test or a tool) shows no gun yet.
    if (!PlayerPrefsController::prefsContainer) return;
    // Until the first gun is bought, the tutorial's choice wins over both a caller's override and
    // the equipped gun.
    if (!TutorialManager::StepIsDone(TutorialStep::BuyFirstGun)) {
        TutorialStartGunPart();
        return;
    }
    StandardEnable();
}

void GunSelectionController::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &GunSelectionController::MenuPageChanged);
    if (auto* bundles = gunBundleManager.Get()) bundles->Disable();
    // During shutdown the camera and its turntables may already be going away, so only the
    // unsubscribing and the bundle manager's disabling are done.
    if (Global::isShuttingDown) return;
    if (auto* camera = gunSelecionCameraController.Get()) camera->HideAll();
}

// Group 1 is also the group for which UpdateTutorialElement shows the tutorial's element, so the
// two must change together. The cursor is set first because the calls below read it.
void GunSelectionController::TutorialStartGunPart() {
    selectedGunGroup = 1;
    PlayerData::SetEquippedGunID(Constants::firstGunID);
    PlayerData::SetSelectedGunID(Constants::firstGunID);
    SetPaginationButton();
    MoveGunCamToGunPosition(false);
    GetGunInfo();
    UpdateGunInfo();
}

void GunSelectionController::StandardEnable() {
    // The override is used up by one opening. The caller places the cursor, arrows and camera
    // itself through ChangeGun, so choosing a group here would only be overwritten.
    if (gunSelectOverride) {
        gunSelectOverride = false;
    } else {
        selectedGunGroup = GetSelectedGunGroup();
        SetPaginationButton();
        MoveGunCamToGunPosition(false);
        GetGunInfo();
    }
    UpdateGunInfo();
}

// Reading and refreshing --------------------------------------------------------------------------

void GunSelectionController::GetGunInfo() {
    ownedGunLvl = PlayerData::GetOwnedGun(selectedGunGroup);
    selectedGunStatus = PlayerData::GetGunStatus(selectedGunGroup);
    // A group not yet owned is shown as its level 1 gun. With 15 levels per group, group 2 at
    // level 0 gives 31 and at level 3 gives 33.
    SetSelectedGunID(selectedGunGroup * Constants::gunUpgradeCount + (ownedGunLvl == 0 ? 1 : ownedGunLvl));
    if (auto* label = actionLabel.Get()) {
        // The import is tested first, so a running import offers the time skip whatever level is
        // owned. At the top level nothing is left to buy and the label is emptied.
        if (selectedGunStatus == GunStatus::Importing) {
            label->RefreshWithId("other_skip_time_lock");
        } else if (selectedGunStatus == GunStatus::NotOwned) {
            label->RefreshWithId("button_buy");
        } else if (ownedGunLvl == Constants::gunUpgradeCount) {
            label->Clear();
        } else {
            label->RefreshWithId("button_upgrade");
        }
    }
    UpdateTutorialElement();
}

void GunSelectionController::UpdateTutorialElement() const {
    if (TutorialManager::StepIsDone(TutorialStep::BuyFirstGun)) return;
    TutorialElementsHolder* tutorial = TutorialElementsHolder::Instance();
    if (tutorial == nullptr) return;
    if (selectedGunGroup == 1) {
        tutorial->TryShowCurrentElement();
    } else {
        tutorial->HideCurrentElement();
    }
}

// Redraws from what GetGunInfo last read, so that must run first after a change of group or level.
// The stats are switched with 0, which plays no slide, and a finished import's animation is tried
// last, when the rest is up to date.
void GunSelectionController::UpdateGunInfo() {
    UpdateGunPaginator();
    UpdateGunState(GetGunStatus(selectedGunGroup));
    UpdateButtons();
    SwitchStats(0);
    TryStartPendingImportAnim();
}

void GunSelectionController::UpdateGunState(GunStatusHelper::GunState state) {
    if (auto* strip = gunStatusHelper.Get()) strip->SetGunStatus(state, true);
}

void GunSelectionController::UpdateGunPaginator() {
    GunPaginatorHelper* dots = gunPaginatorHelper.Get();
    if (dots == nullptr) return;
    // Every dot is cleared because a jump does not know which group was selected before; SwitchGun
    // does know and passes both groups instead.
    for (int group = 0; group < Constants::gunCount; ++group)
        dots->SetGunSelectionStatus(group, GunPaginatorHelper::PaginatorSelectStatus::Unselected);
    dots->SetGunSelectionStatus(selectedGunGroup, GunPaginatorHelper::PaginatorSelectStatus::Selected);
    dots->UpdateGunStatus();
    if (TutorialManager::StepIsDone(TutorialStep::BuyFirstGun))
        dots->ChangeGunStatus(selectedGunGroup, GunPaginatorHelper::PaginatorStatus::Equipped);
    ShowGunName();
}

void GunSelectionController::ShowGunName() {
    if (auto* dots = gunPaginatorHelper.Get()) dots->SetGunName(GunNameId(selectedGunGroup));
}

// Moving between groups ---------------------------------------------------------------------------

void GunSelectionController::ChangeGun(int desiredGunGroup) {
    // The cursor changes before anything else because each call below reads it. The group is not
    // range-checked here, so callers must pass 0 to 13.
    selectedGunGroup = desiredGunGroup;
    SetPaginationButton();
    MoveGunCamToGunPosition(false);
    GetGunInfo();
    UpdateGunInfo();
    ShowGunName();
}

void GunSelectionController::OpenOnGroup(int gunGroup) {
    GunSelectionController* page = instance.Get();
    // Set before the menu opens the page, since opening runs StandardEnable, which would otherwise
    // pick the equipped or best gun.
    if (page != nullptr) page->gunSelectOverride = true;
    if (MainMenuController* menu = MainMenuController::instance.Get()) {
        menu->OpenGunPage();
        MainMenuController::backButtonAction = [] {
            if (MainMenuController* main = MainMenuController::instance.Get()) main->OpenMainMenuPage();
        };
    }
    // Read again because opening the page may be what registers the instance.
    page = instance.Get();
    if (page == nullptr) return;
    // The cursor has to move before the equip: SelectGun checks the readiness of the shown group,
    // not of the group the id belongs to. For group 2 the id passed is 31.
    page->ChangeGun(gunGroup);
    page->SelectGun(gunGroup * Constants::gunUpgradeCount + 1);
}

void GunSelectionController::NextGun() {
    Step(+1);
}

void GunSelectionController::PreviousGun() {
    Step(-1);
}

void GunSelectionController::Step(int direction) {
    if (!TutorialManager::StepIsDone(TutorialStep::CompletedMainContract)) return;
    const int target = selectedGunGroup + direction;
    // The row does not wrap around. Refusing here, before the time is stored, means a tap at the
    // end does not delay a step the other way.
    if (target < 0 || target > kLastGroup) return;
    const double now = engine::Time::time();
    // After a step at 10.00 s a tap at 10.50 s is ignored and one at 10.60 s goes through. The
    // very early starting value of lastTimeSwitch lets the first step pass.
    if (now - lastTimeSwitch <= kSwitchDebounceSeconds) return;
    lastTimeSwitch = now;
    const int left = selectedGunGroup;
    selectedGunGroup = target;
    // The arrow towards the end of the row greys at the end; the other one, grey
    // when the step left an end, is usable again.
    PaginationButton* toward = (direction > 0 ? nextButton : previousButton).Get();
    PaginationButton* away = (direction > 0 ? previousButton : nextButton).Get();
    // Stepping next from 12 to 13, or back from 1 to 0, reaches an end.
    const bool atEnd = direction > 0 ? target == kLastGroup : target == 0;
    if (atEnd && toward != nullptr && !toward->isGray()) {
        toward->SetIsGray(true);
        toward->SetGrayscale(true);
    }
    if (away != nullptr && away->isGray()) away->SetGrayscale(false);  // usable at the fade's end
    SwitchGun(left);
    SoundManager::PlaySwitchGun();
    engine::Log("[GUN SELECTION] gun group " + std::to_string(selectedGunGroup) + " shown");
}

// The step's counterpart of ChangeGun: the camera slides instead of jumping, and the paginator
// gets the group left as well as the new one. GetGunInfo comes first because the buttons and stats
// are drawn from the level and status it reads.
void GunSelectionController::SwitchGun(int lastGunGroupID) {
    GetGunInfo();
    ShowGunName();
    if (auto* camera = gunSelecionCameraController.Get()) camera->ChangeGun(selectedGunGroup * kCameraStep);
    if (auto* dots = gunPaginatorHelper.Get()) dots->ChangeSelectedGun(lastGunGroupID, selectedGunGroup);
    if (auto* bundles = gunBundleManager.Get()) bundles->CheckStatus(selectedGunGroup);
    UpdateGunState(GetGunStatus(selectedGunGroup));
    UpdateButtons();
    // Going from group 3 to 4 slides with 1, going back from 4 to 3 with -1.
    SwitchStats(selectedGunGroup > lastGunGroupID ? 1 : -1);
    TryStartPendingImportAnim();
}

// Sets both arrows at once, without the fade a step uses. Both stay grey until the main contract
// is completed, which is the same condition Step checks before moving.
void GunSelectionController::SetPaginationButton() {
    const bool tutorial = !TutorialManager::StepIsDone(TutorialStep::CompletedMainContract);
    const auto set = [](PaginationButton* arrow, bool gray) {
        if (arrow == nullptr) return;
        arrow->SetIsGray(gray);
        arrow->SetGrayscaleInstant(gray ? 1.0f : 0.0f);
    };
    set(previousButton.Get(), tutorial || selectedGunGroup == 0);
    set(nextButton.Get(), tutorial || selectedGunGroup == kLastGroup);
}

void GunSelectionController::MoveGunCamToGunPosition(bool hideWeapon) {
    if (auto* camera = gunSelecionCameraController.Get())
        camera->SetGun(selectedGunGroup * kCameraStep, hideWeapon);
    // The bundle manager is told of each new group so that it can check that group's models;
    // SwitchGun does the same for a step.
    if (auto* bundles = gunBundleManager.Get()) bundles->CheckStatus(selectedGunGroup);
}

int GunSelectionController::GetSelectedGunGroup() const {
    // An equipped id without a record is no equipped gun: the owned guns decide.
    const int equipped = PlayerData::equippedGunGroup();
    if (equipped >= 0 && IsGunReady(equipped)) return equipped;
    return GetBestAvailableGun();
}

int GunSelectionController::GetBestAvailableGun() const {
    // Stays 1 when no owned gun is ready, so the page still has a group to open on; it is the
    // tutorial's group too.
    int best = 1;
    int bestDamage = -1;
    for (int group = 0; group < Constants::gunCount; ++group) {
        const int level = PlayerData::GetOwnedGun(group);
        if (level < 1 || !IsGunReady(group)) continue;
        const Gun* gun = GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + level);
        // Only a strictly weaker gun is passed over, so on equal damage the later group wins: with
        // 40 in groups 2 and 5 the result is 5. A level without a record is left out.
        if (gun == nullptr || gun->damage < bestDamage) continue;
        best = group;
        bestDamage = gun->damage;
    }
    return best;
}

GunSelectionController::BundleStatus GunSelectionController::StatusOf(int group) const {
    // Without a bundle manager the models are built in, so always there.
    const auto* bundles = gunBundleManager.Get();
    if (bundles == nullptr) return BundleStatus::Available;
    try {
        // The manager's index operator throws for a group it does not hold; that group then reads
        // as not available instead of ending the page's work.
        return (*bundles)[group].status();
    } catch (const std::out_of_range&) {
        return BundleStatus::NotAvailable;
    }
}

bool GunSelectionController::IsGunReady(int group) const {
    const auto* bundles = gunBundleManager.Get();
    if (bundles == nullptr) return true;
    // A group the manager does not hold counts as not ready, which keeps it out of the opening
    // choice and stops SelectGun from equipping it.
    try {
        return (*bundles)[group].IsReady();
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Equipping ---------------------------------------------------------------------------------------

bool GunSelectionController::SelectGun() {
    if (PlayerData::GetGunStatus(selectedGunGroup) == GunStatus::NotOwned) return false;
    // The strip's state has to be read before the calls below change it to loading or equipped;
    // afterwards the answer to the caller would be lost.
    const GunStatusHelper* strip = gunStatusHelper.Get();
    // A tap refused while the model loaded leaves the strip asking for the tap still.
    const bool askedForTap =
        strip != nullptr && (strip->GetGunStatus() == GunStatusHelper::GunState::TapToEquip ||
                             strip->GetGunStatus() == GunStatusHelper::GunState::Loading);
    // The equipped state is shown only once the equip happened: a model still
    // loading shows the loading state and the tap can be made again.
    if (StatusOf(selectedGunGroup) != BundleStatus::Available) {
        UpdateGunState(GunStatusHelper::GunState::Loading);
        return false;
    }
    if (auto* dots = gunPaginatorHelper.Get()) {
        // The old group is read before the new id is written. Later, equippedGunGroup would name
        // the new group and the old dot would keep its equipped mark.
        const int equipped = PlayerData::equippedGunGroup();
        if (equipped >= 0) dots->ChangeGunStatus(equipped, GunPaginatorHelper::PaginatorStatus::Normal);
    }
    PlayerData::SetEquippedGunID(selectedGunGroup * Constants::gunUpgradeCount + ownedGunLvl);
    PlayerData::prefs().lastEquippedGunID = PlayerData::prefs().equippedGunID;
    PlayerData::Save();
    ShowEquipped();
    return askedForTap;
}

// Equips the given id, but readiness and the equipped marks refer to the shown group, so the
// cursor must already be on the id's group.
void GunSelectionController::SelectGun(int gunID) {
    if (!IsGunReady(selectedGunGroup)) {
        UpdateGunState(GunStatusHelper::GunState::Loading);
        return;
    }
    PlayerData::SetEquippedGunID(gunID);
    PlayerData::prefs().lastEquippedGunID = gunID;
    PlayerData::Save();
    ShowEquipped();
}

void GunSelectionController::ShowEquipped() {
    UpdateGunState(GunStatusHelper::GunState::Equipped);
    if (auto* dots = gunPaginatorHelper.Get())
        dots->ChangeGunStatus(selectedGunGroup, GunPaginatorHelper::PaginatorStatus::Equipped);
}

void GunSelectionController::TryUpdateEquippedGun() {
    // An equipped id contains the level, so it has to follow when the shown gun's level rises:
    // group 2 going from level 3 to 4 changes 33 to 34. This relies on ownedGunLvl having been
    // refreshed, and it leaves the equipped gun alone when another group is shown.
    if (PlayerData::equippedGunGroup() != selectedGunGroup) return;
    const int gunID = selectedGunGroup * Constants::gunUpgradeCount + ownedGunLvl;
    PlayerData::SetEquippedGunID(gunID);
    PlayerData::prefs().lastEquippedGunID = gunID;
    PlayerData::Save();
}

// Unlike GetBestAvailableGun, this looks only at ownership and damage, not at whether the models
// have loaded, so it needs no page and can be static.
void GunSelectionController::EquipBestGun() {
    int bestID = -1;
    int bestDamage = -1;
    for (int group = 0; group < Constants::gunCount; ++group) {
        const int level = PlayerData::GetOwnedGun(group);
        if (level < 1) continue;
        const Gun* gun = GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + level);
        if (gun == nullptr || gun->damage < bestDamage) continue;
        bestID = gun->id;
        bestDamage = gun->damage;
    }
    // With no owned gun that has a record, the equipped gun stays as it was and nothing is saved.
    if (bestID < 0) return;
    PlayerData::SetEquippedGunID(bestID);
    PlayerData::prefs().lastEquippedGunID = bestID;
    PlayerData::Save();
}

// Queries -----------------------------------------------------------------------------------------

GunStatusHelper::GunState GunSelectionController::GetGunStatus(int gunGroup) {
    using GunState = GunStatusHelper::GunState;
    // A group whose import is running is not NotOwned, so it gets the owned states here and never
    // reaches the lock check below.
    if (PlayerData::GetGunStatus(gunGroup) != GunStatus::NotOwned)
        return PlayerData::equippedGunGroup() == gunGroup ? GunState::Equipped : GunState::TapToEquip;
    // The lock of the group asked about, not of the gun the page shows: the
    // next-gun queries ask for groups the page may not be on.
    const Gun* first = GameDataHolder::guns.Find(FirstRecordOf(gunGroup));
    if (first == nullptr) {
        engine::LogError(std::string(kLogTag) + "no gun record " + std::to_string(FirstRecordOf(gunGroup)) +
                         " for gun group " + std::to_string(gunGroup));
        return GunState::BuyToEquip;
    }
    // The level 1 record carries the lock for the whole group. With mapLockMin 3, a latest tier of
    // 2 asks to complete the world, while 3 already allows buying.
    return PlayerData::latestTier() < first->mapLockMin ? GunState::CompleteWorld : GunState::BuyToEquip;
}

int GunSelectionController::selectedGunID() const {
    return PlayerData::prefs().selectedGunID;
}

void GunSelectionController::SetSelectedGunID(int gunID) {
    PlayerData::SetSelectedGunID(gunID);
}
