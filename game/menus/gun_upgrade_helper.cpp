/*
 * Starts, watches and ends gun upgrade animations, and passes stat refreshes on to the stat rows.
 * Starting an animation clears animEnded, launches a routine that polls UpgradeAnimEnded, and
 * binds one skip action to both the skip button and the back key. The watcher and a skip both go
 * through EndUpgradeAnimation, and GoBackFromAnim returns the page to normal use by dropping the
 * watcher and rebinding the back key. The static flags animationActive and animEnded, together
 * with the global animation counter, decide when an end may run.
 */
#include "game/menus/gun_upgrade_helper.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/menus/gun_animation_helper.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_mask.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/quick_button.h"

namespace {
const StaticReset kReset{"GunUpgradeHelper", &GunUpgradeHelper::ResetForTesting};
}  // namespace

void GunUpgradeHelper::ResetForTesting() noexcept {
    animationActive = false;
    animEnded = false;
    instance.Reset();
    onUpgradeAnimationEnded.Clear();
}

void GunUpgradeHelper::Init() {
    instance = this;
}

void GunUpgradeHelper::OnRemoved() {
    // Another helper may have called Init since; the check keeps this removal from clearing that
    // one's registration.
    if (instance.Get() == this) instance.Reset();
}

// ---- the stats panel ----

void GunUpgradeHelper::UpdateStats() {
    UpdateAll(true);
}

void GunUpgradeHelper::RunStatsAnim() {
    UpdateAll(false);
}

void GunUpgradeHelper::UpdateAll(bool instant) {
    for (engine::Ref<GunAnimationHelper>* stat :
         {&powerStats, &zoomStats, &lifeDetectionStats, &stabilityStats, &reloadStats, &clipSizeStats,
          &specialStats})
        Update(*stat, instant);
}

void GunUpgradeHelper::Update(engine::Ref<GunAnimationHelper>& stat, bool instant) {
    GunAnimationHelper* helper = stat.Get();
    // A row that is not set is skipped, and the other rows still update.
    if (helper == nullptr) return;
    // The gun is read from the prefs at the call, so a new selection must be stored before the
    // stats are refreshed.
    helper->TryUpdateStats(PlayerData::prefs().selectedGunID, instant);
}

// The three column switches together cover the same rows as UpdateAll, so a new stat has to be
// added to one of them as well as to that list.
void GunUpgradeHelper::SwitchLeftColumnStats() {
    Update(zoomStats, true);
    Update(lifeDetectionStats, true);
}

void GunUpgradeHelper::SwitchMiddleColumnStats() {
    Update(stabilityStats, true);
    Update(reloadStats, true);
}

void GunUpgradeHelper::SwitchRightColumnStats() {
    Update(powerStats, true);
    Update(clipSizeStats, true);
    Update(specialStats, true);
}

bool GunUpgradeHelper::SlideStats(bool isForward) {
    // The reference is of the base widget type, while the directed playback needs
    // GunAnimationHelper; a panel of another type casts to null and the method returns false.
    auto* panel = dynamic_cast<GunAnimationHelper*>(statsPanel.Get());
    engine::Animation* player = panel != nullptr ? panel->anim.Get() : nullptr;
    if (player == nullptr || player->State(statsPanelClip) == nullptr) return false;
    // The slide runs as a routine, so true means it was launched, not that it has finished.
    RoutineManager::LaunchRoutine(
        panel->PlayAnimationDelayedWithDirection(std::string(statsPanelClip), 0, isForward));
    return true;
}

void GunUpgradeHelper::SetUpgradeLevel(int n) {
    if (StringLabel* label = upgradesTextMesh.Get())
        label->RefreshWithParams("gun_upgrades_x_y",
                                 {std::to_string(n), std::to_string(Constants::gunUpgradeCount)});
    if (GunUpgradeMask* bar = gunUpgrMask.Get()) bar->MoveBar(n);
}

void GunUpgradeHelper::SetMaxPower(int power) {
    if (StringLabel* label = maxPower.Get()) label->RefreshWithParams("gun_pwr", {std::to_string(power)});
}

void GunUpgradeHelper::SwitchUnderwaterIcon(bool fullPower) {
    if (engine::SpriteRenderer* icon = underwaterIcon.Get())
        icon->SetSprite(fullPower ? fullUnderwaterPower : halfUnderwaterPower);
}

// ---- upgrade animations ----

bool GunUpgradeHelper::UpgradeAnimEnded() {
    // With animEnded true and the counter at 1 this still waits; it passes at 0.
    return Global::animationCounter() < 1 && animEnded;
}

bool GunUpgradeHelper::StatsAnimEnded() {
    // Looser than UpgradeAnimEnded: one running menu animation is tolerated. A counter of 1 with
    // no popup animation passes, a counter of 2 waits.
    return Global::animationCounter() <= 1 && PopupHelper::popupAnimationCounter() < 1;
}

void GunUpgradeHelper::WaitForStatsAnimEnd(std::function<void()> onEnd) {
    RoutineManager::LaunchSafe(&GunUpgradeHelper::StatsAnimEnded, std::move(onEnd));
}

void GunUpgradeHelper::StartWatcher() {
    // A watcher left from an earlier start is stopped first, otherwise two of them could each run
    // the end.
    if (upgradeC) RoutineManager::Instance().StopC(upgradeC);
    // The routine can outlive the helper, so it holds a Ref and looks the helper up when it fires,
    // doing nothing if it is gone.
    const engine::Ref<GunUpgradeHelper> self(this);
    upgradeC = RoutineManager::LaunchSafe(&GunUpgradeHelper::UpgradeAnimEnded, [self] {
        if (GunUpgradeHelper* helper = self.Get()) helper->EndUpgradeAnimation();
    });
}

void GunUpgradeHelper::BindSkip(void (GunUpgradeHelper::*skip)()) {
    const engine::Ref<GunUpgradeHelper> self(this);
    const auto action = [self, skip] {
        if (GunUpgradeHelper* helper = self.Get()) (helper->*skip)();
    };
    if (QuickButton* button = skipButton.Get()) button->Enable(action);
    // MainMenuController::GetBack runs this action when no popup is open and no drag is on, which
    // is how the back key reaches the skip.
    MainMenuController::backButtonAction = action;
}

void GunUpgradeHelper::EnableNormalSkipAnimBtn() {
    // Cleared before the watcher starts: a true left by the previous animation would end this one
    // as soon as the counter is below 1. animationActive is not set here, and Skip ignores a press
    // while it is false.
    animEnded = false;
    StartWatcher();
    BindSkip(&GunUpgradeHelper::SkipNormalUpgradeAnim);
}

void GunUpgradeHelper::StartScopeUpgradeAnimationIn() {
    if (const GunSelectionController* shown = gunSelectionController.Get())
        engine::Log("[GunUpgradeHelper] scope upgrade of gun group " +
                    std::to_string(shown->selectedGunGroup) + " plays");
    animationActive = true;
    animEnded = false;
    // Started before the check for a missing row or page, so that the early return below still has
    // a watcher to see animEnded and run the end.
    StartWatcher();
    const engine::Ref<GunUpgradeHelper> self(this);
    GunSelecionCameraController* row = gunSelectionCameraController.Get();
    const GunSelectionController* page = gunSelectionController.Get();
    if (row == nullptr || page == nullptr) {
        // No model to play: the animation is over at once.
        animEnded = true;
        return;
    }
    // The skip is bound when the row calls back, not at the start of the animation.
    row->RunScopeUpgradeAnim(page->selectedGunGroup, [self] {
        if (GunUpgradeHelper* helper = self.Get()) helper->EnableScopeUpgradeSkipAnimBtn();
    });
}

void GunUpgradeHelper::EnableScopeUpgradeSkipAnimBtn() {
    BindSkip(&GunUpgradeHelper::SkipScopeUpgradeAnim);
}

void GunUpgradeHelper::EndUpgradeAnimation() {
    const GunSelectionController* page = gunSelectionController.Get();
    const int group = page != nullptr ? page->selectedGunGroup : 0;
    if (GunSelecionCameraController* row = gunSelectionCameraController.Get()) {
        row->EndUpgradeAnim(group);
    } else {
        // Without a row the end is run directly. Groups count from 0 and gun numbers from 1 here,
        // so group 4 ends as gun 5; a missing page counts as group 0.
        UpgradeAnimationEnded(group + 1);
    }
}

void GunUpgradeHelper::UpgradeAnimationEnded(int gunID) {
    Global::SetAnimationCounter(0);
    MainMenuController::backButtonAction = nullptr;
    // Removed before GoBackFromAnim, whose PostUpgradeAnimUpdate refreshes the page and should
    // find the import already gone.
    PlayerData::RemoveGunImportComplete(gunID);
    GoBackFromAnim();
    if (GunSelectionController* page = gunSelectionController.Get()) page->TryUpdateEquippedGun();
    if (const GunSelectionController* page = gunSelectionController.Get())
        engine::Log("[GunUpgradeHelper] upgrade shown: gun " + std::to_string(page->selectedGunID()) +
                    ", next level " + std::to_string(page->GetGoldCost()) + " gold or " +
                    std::to_string(page->GetDiamondCost()) + " diamonds");
    // Fired last, so listeners see animationActive false and the back key already rebound.
    onUpgradeAnimationEnded.Fire(gunID);
}

void GunUpgradeHelper::GoBackFromAnim() {
    animationActive = false;
    if (upgradeC) {
        RoutineManager::Instance().StopC(upgradeC);
        // Emptied after the stop, because one skip can reach this method twice and the second pass
        // must find no routine to stop.
        upgradeC = {};
    }
    if (GunSelecionCameraController* row = gunSelectionCameraController.Get()) row->EnableGunRotation();
    if (QuickButton* button = skipButton.Get()) button->Disable();
    // Replaces the skip action from BindSkip; the next back press leaves for the main menu page.
    MainMenuController::backButtonAction = [] {
        if (MainMenuController* menu = MainMenuController::instance.Get()) menu->OpenMainMenuPage();
    };
    if (GunSelectionController* page = gunSelectionController.Get()) page->PostUpgradeAnimUpdate();
}

void GunUpgradeHelper::SkipNormalUpgradeAnim() {
    Skip(false);
}

void GunUpgradeHelper::SkipScopeUpgradeAnim() {
    Skip(true);
}

// The clips jump to their ends, which fires none of their events: the end
// below is the only one this animation gets.
void GunUpgradeHelper::Skip(bool scope) {
    // GoBackFromAnim clears the flag, so a second press after a skip does nothing.
    if (!animationActive) return;
    if (AnimationHelper* panel = statsPanel.Get()) panel->SetAnimToEnd(statsPanelClip);
    const GunSelectionController* page = gunSelectionController.Get();
    if (GunSelecionCameraController* row = gunSelectionCameraController.Get();
        row != nullptr && page != nullptr)
        row->SkipUpgradeAnim(page->selectedGunGroup, scope);
    // Set by hand because the jumped clips report no end.
    animEnded = true;
    Global::SetAnimationCounter(0);
    EndUpgradeAnimation();
    GoBackFromAnim();
    if (GunSelectionController* controller = gunSelectionController.Get()) controller->TryUpdateEquippedGun();
}

// Stops the page's routines and nothing else: the watcher, the flags and the clips stay as they
// are.
void GunUpgradeHelper::SkipUpgradeAnimation() {
    if (GunSelectionController* page = gunSelectionController.Get()) page->StopAllRoutines();
}
