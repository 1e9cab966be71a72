// The map page's way into a mission: the launch chain of checks, the popup
// actions that resume it, and the launch proper.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/core/routine.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/economy/energy_manager.h"
#include "game/economy/shop_controller.h"
#include "game/loading/startup/load_next_map.h"
#include "game/menus/gun_lock_updater.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mission_page_popups.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/boss_loader.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_loader.h"
#include "game/mission/mission_modes.h"
#include "game/mission/underwater_mission_loader.h"
#include "game/services/quorrel_app_rater.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/bar_mask_new.h"

namespace {

constexpr std::string_view kLogTag = "[MissionSelection] ";
// The pause in PlayLevelIE between asking for the rater and first testing whether a popup is up.
constexpr float kRaterSettleSeconds = 0.1f;
constexpr std::string_view kUnderwaterScene = "MapUnderwater";

// The tutorial's play taps, each sent once, on the first match of the main step.
struct TutorialPlayEvent {
    TutorialStep step;
    std::string_view event;
};
constexpr std::array<TutorialPlayEvent, 5> kTutorialPlayEvents{{
    {TutorialStep::PlayMainContract, "tutorial.menu.step19_main_contracts_play_tap"},
    {TutorialStep::PlayFreelance1Mode, "tutorial.gameplay_gamemodes.step24_prey_hunting_play_tap"},
    {TutorialStep::PlayFreelance2Mode, "tutorial.gameplay_gamemodes.step28_predator_hunting_choose_tap"},
    {TutorialStep::PlayBossMode, "tutorial.gameplay_gamemodes.step33_boss_choose_tap"},
    {TutorialStep::PlayDailyHuntMode, "tutorial.gameplay_gamemodes.step38_daily_choose_tap"},
}};

// PlayLevel calls this for a press that starts the launch routine. Once the main tutorial is done
// it returns before searching the table.
void SwrveEvents() {
    if (TutorialManager::IsMainDone()) return;
    for (const TutorialPlayEvent& row : kTutorialPlayEvents) {
        if (!TutorialManager::CurrentStep(row.step)) continue;
        SwrveEventsController::SendEventOnce(row.event);
        return;
    }
}

// Serves both as the condition of the wait in PlayLevelIE and as a direct test. Without a
// PopupHelper it answers no, so the launch does not wait for a popup that cannot exist.
[[nodiscard]] bool PopupBlendActive() {
    const PopupHelper* manager = PopupHelper::Instance();
    return manager != nullptr && manager->blendActive;
}

// May be null, so callers test the result before opening a page through it.
[[nodiscard]] MainMenuController* Menu() {
    return MainMenuController::instance.Get();
}

// "popup_wait_x_to_refill" with the refill countdown in green.
[[nodiscard]] std::shared_ptr<StringData> RefillText() {
    return StringManager::GetData(
        "popup_wait_x_to_refill",
        {std::string(Constants::greenTextColorHash), GunLockUpdater::FormatTime(EnergyManager::timeLeft)});
}

// A cost of 5 against 3 energy gives 2. The result is positive whenever CheckEnergyAmount shows
// its popup, since that needs a balance below the cost.
[[nodiscard]] int EnergyMissing(const GameMissionData& mission) {
    return mission.energyCost - PlayerData::energy();
}

// The three warnings of one mission kind, by the recommendation's status.
struct GunWarnings {
    void (*owned)(int);
    void (*upgrade)(int);
    void (*buy)(int);
};

// Reads the status that CheckMissionRequirements has just refreshed. Only Selected, the
// recommended gun already in hand, goes straight on to the energy check. The three warnings stop
// the chain at a popup; PlayAnyway and EquipRecommendedGun pick it up again at CheckEnergyAmount.
void RecommendedGunCheck(const GunWarnings& warnings) {
    if (!MissionSelectionController::selectedMission) return;
    const int d = MissionSelectionController::selectedMission->recommendedDamage;
    switch (MissionSelectionController::gunRecommended.status) {
        case RecommendDamageStatus::Selected:
            MissionSelectionController::CheckEnergyAmount();
            return;
        case RecommendDamageStatus::Owned:
            warnings.owned(d);
            return;
        case RecommendDamageStatus::Upgrade:
            warnings.upgrade(d);
            return;
        case RecommendDamageStatus::Buy:
            warnings.buy(d);
            return;
        case RecommendDamageStatus::ErrorInContent:
            return;  // no gun reaches the damage: the launch ends silently
    }
}

// With unlimited energy the spend is still passed on with its full cost, but the top bar is left
// untouched. Otherwise the bar is set first, the energy spent second and the bar refreshed last. A
// missing bar does not stop the spend.
void SpendEnergy(const GameMissionData& mission) {
    if (PlayerData::prefs().unlimitedEnergy) {
        PlayerData::SpentEnergy(mission.energyCost, mission.mapGroupID, mission.type);
        return;
    }
    TopBarController* bar = TopBarController::instance.Get();
    // The bar counts down from the balance before the spend.
    if (bar != nullptr) {
        // With 6 energy of a maximum of 10 the bar starts at 0.6. The casts keep the fraction,
        // which a division of whole numbers would cut to 0.
        if (BarMaskNew* energyBar = bar->energyBar.Get())
            energyBar->actualValue =
                static_cast<float>(PlayerData::energy()) / static_cast<float>(Global::maximumEnergy());
    }
    PlayerData::SpentEnergy(mission.energyCost, mission.mapGroupID, mission.type);
    // Comes after the spend, so the refresh finds the new balance.
    if (bar != nullptr) bar->QuickUpdateTopBar();
}

// The tutorial advances and is saved only while its daily-hunt play step is current and the
// completion step is not yet done. The play statistics and the waiting flag change at every daily
// launch, tutorial or not.
void DailyHuntStarted() {
    if (!TutorialManager::StepIsDone(TutorialStep::CompletedDailyHunt) &&
        TutorialManager::CurrentStep(TutorialStep::PlayDailyHuntMode)) {
        TutorialManager::ChangeStep(TutorialStep::CompletedDailyHunt);
        TutorialManager::Save(false);
    }
    MissionPageStats::playDailyHunting();
    DailyHuntingMissionHelper::SetNewHuntWaiting(false);
}

// The loader follows the page's mode for a boss, the record for the underwater map.
void StartLoader(const GameMissionData& mission) {
    using Occurence = GameMissionData::DescriptionOccurence;
    if (PlayerData::activeMode == MissionModes::Boss) {
        // Supplies only the description for the boss loader. With no record in PlayerData it falls
        // back to the mission being launched, so the reference is never null.
        const GameMissionData& shown =
            PlayerData::selectedMissionGameData ? *PlayerData::selectedMissionGameData : mission;
        // Subtracting 1 turns the mission's number into an index that starts at 0, like the array
        // of boss targets passed beside it: mission 3 becomes 2.
        BossLoader::Load(true,
                         MissionSelectionController::GetMapBossesIDs(MissionSelectionController::selectedMap),
                         mission.mission - 1, shown.GetLevelDescriptionData(Occurence::Loader), true);
    } else if (mission.IsUnderwater()) {
        UnderwaterMissionLoader::Load(true, mission.GetLevelDescriptionData(Occurence::Loader), true);
    } else {
        MissionLoader::Load(true, mission.GetLevelDescriptionData(Occurence::Loader), true);
    }
}

}  // namespace

// Returns true when the press was taken, which does not yet mean that a mission starts: the checks
// run later and may end in a popup. It refuses while an animation is counted, when the mission is
// completed or none is selected, when the tier is still to come, and on pages other than the map.
bool MissionSelectionController::PlayLevel() {
    if (!Global::CheckAnimCnt() || missionCompleted || !selectedMission || IsComingSoon(selectedMap))
        return false;
    if (Global::ActivePage() != Global::MenuPages::Map) return false;
    // A callback set here takes over the launch entirely: the animation counter, the tutorial
    // events, isChallenge and the chain of checks are all passed by.
    if (launch) {
        launch(*selectedMission);
        return true;
    }
    // Raised before the routine starts, lowered when the checks begin: a second press waits for both.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    SwrveEvents();
    // Each new launch starts as an ordinary one; PlayAnyway raises the flag again if the player
    // ignores the gun warning.
    isChallenge = false;
    RoutineManager::LaunchRoutine(PlayLevelIE());
    return true;
}

// Runs over several frames and holds no mission of its own. The selection can change during the
// waits, so CheckMissionRequirements reads it afresh and tests it for null.
engine::Routine MissionSelectionController::PlayLevelIE() {
    (void)QuorrelAppRater::Show(kRaterTrigger);
    co_await engine::WaitSeconds(kRaterSettleSeconds);
    engine::WaitWhile popupUp(&PopupBlendActive);
    co_await popupUp;
    // Pairs with the raise in PlayLevel. Without it the counter would stay above 0 and
    // MissionModeButton::CanClick would go on refusing presses.
    Global::DecreaseAnimationCounter();
    CheckMissionRequirements();
}

// The checks read the page's record and the boss loader's text comes from the one in PlayerData,
// so both are set together to the same shared object. A null mission clears both.
void MissionSelectionController::SaveGameMissionData(const std::shared_ptr<GameMissionData>& mission) {
    selectedMission = mission;
    PlayerData::selectedMissionGameData = mission;
}

// Keeps the result in gunRecommended as well as returning it, because EquipRecommendedGun and
// GoToGunSelectionPage need the gun's ID later, when the player answers the popup. With no mission
// selected the status is ErrorInContent, which ends the chain without a popup.
GunRecommendData MissionSelectionController::GetRecommendedDamage() {
    gunRecommended = selectedMission ? DamageChecker::CheckGunRecommendedDamage(*selectedMission)
                                     : GunRecommendData(RecommendDamageStatus::ErrorInContent);
    return gunRecommended;
}

// The recommendation is refreshed before the branch because each gun check below reads the stored
// status, which could otherwise belong to the mission selected before.
void MissionSelectionController::CheckMissionRequirements() {
    if (!selectedMission) return;
    (void)GetRecommendedDamage();
    switch (selectedMission->type) {
        case MissionModes::Boss:
            RecommendedGunCheckBoss();
            return;
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter:
            // Both freelance modes can be played underwater, so here the level decides which set
            // of warnings is used, not the mode.
            if (selectedMission->levelID == GameMissionData::kUnderwaterLevelID) {
                RecommendedGunCheckUnderwater();
                return;
            }
            RecommendedGunCheckMission();
            return;
        case MissionModes::Mission:
        case MissionModes::DailyHunting:
            RecommendedGunCheckMission();
            return;
        // A record without a mode launches nothing.
        case MissionModes::None:
            return;
    }
}

// The lambdas capture nothing, so they convert to the plain function pointers GunWarnings holds.
// They exist to fix the popup's second argument, false here and true for the underwater check.
void MissionSelectionController::RecommendedGunCheckMission() {
    RecommendedGunCheck({[](int d) { MissionPagePopups::ShowGunOwnedMissionPopup(d, false); },
                         [](int d) { MissionPagePopups::ShowGunUpgradeMissionPopup(d, false); },
                         [](int d) { MissionPagePopups::ShowGunBuyMissionPopup(d, false); }});
}

void MissionSelectionController::RecommendedGunCheckUnderwater() {
    RecommendedGunCheck({[](int d) { MissionPagePopups::ShowGunOwnedMissionPopup(d, true); },
                         [](int d) { MissionPagePopups::ShowGunUpgradeMissionPopup(d, true); },
                         [](int d) { MissionPagePopups::ShowGunBuyMissionPopup(d, true); }});
}

// These popups take only the damage, so their addresses fit the table without lambdas.
void MissionSelectionController::RecommendedGunCheckBoss() {
    RecommendedGunCheck({&MissionPagePopups::ShowGunOwnedBossPopup,
                         &MissionPagePopups::ShowGunUpgradeBossPopup,
                         &MissionPagePopups::ShowGunBuyBossPopup});
}

// The point where the chain resumes after a gun warning, as well as the next step when the right
// gun is equipped. It either stops at the energy popup or goes on to the item check.
void MissionSelectionController::CheckEnergyAmount() {
    if (!selectedMission) return;
    const GameMissionData& mission = *selectedMission;
    // With 3 energy and a cost of 5 the difference is -2 and the popup asks for 2 more; with
    // exactly 5 it is 0 and the launch goes on. A mission that costs nothing passes whatever the
    // balance.
    if (!PlayerData::prefs().unlimitedEnergy && PlayerData::energy() - mission.energyCost < 0 &&
        mission.energyCost > 0) {
        MissionPagePopups::ShowNotEnoughEnergyPopup(
            {StringManager::GetData("popup_insufficient_energy"), RefillText(),
             StringManager::GetData("popup_you_need", {std::to_string(EnergyMissing(mission))})},
            &CheckEnergyCost, true, nullptr);
        return;
    }
    CheckItemHelpPopup();
}

// A pass that finds the popup count below 1 shows the item popup and stops there. LoadLevel is
// reached only by a pass that finds the count at 1 or more, so the chain has to be entered again
// after the popup.
void MissionSelectionController::CheckItemHelpPopup() {
    if (PopupHelper::itemHelperPopupCnt() < 1) {
        MissionPagePopups::ShowItemHelpPopup();
        return;
    }
    // A popup still up at this point is closed before the mission loads.
    if (PopupBlendActive()) PopupHelper::ClosePopup();
    LoadLevel();
}

// The point of no return: energy is spent, the loader started, the result saved and the page left.
// The order matters, since the balance must be read on both sides of the spend and the save must
// come after it.
void MissionSelectionController::LoadLevel() {
    // Held here: the statistics below may replace the page's record.
    const std::shared_ptr<GameMissionData> mission = selectedMission;
    if (!mission) return;
    PlayerData::latestPlayedTier = selectedMap;
    const int energyBefore = PlayerData::energy();
    SpendEnergy(*mission);
    // Measured from the two balances rather than taken from the mission's cost, so it holds what
    // really left the balance: 10 down to 7 gives 3, and an unchanged balance gives 0.
    LoadNextMap::launchEnergy = energyBefore - PlayerData::energy();
    if (mission->type == MissionModes::DailyHunting) DailyHuntStarted();
    // Underwater missions share one scene; the others take theirs from the map group.
    Global::levelToLoad =
        mission->IsUnderwater() ? std::string(kUnderwaterScene) : Global::GetMapName(mission->mapGroupID);
    engine::Log(std::string(kLogTag) + "launching mission " + std::to_string(mission->id) + " on " +
                Global::levelToLoad + " (" + MissionModeText(mission->type) + "): energy " +
                std::to_string(energyBefore) + " -> " + std::to_string(PlayerData::energy()));
    // The loader only closes its stones now; the scene changes frames later, after the save below.
    StartLoader(*mission);
    // The energy just spent is on disk before the mission is shown: a kill in
    // the loading cannot hand it back.
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance())
        PlayerPrefsController::WaitUntilSaved(prefs->QuickSavePrefs("the launch"));
    // Set only after the launch's own save has been waited for.
    PlayerPrefsController::saveLock = true;
    // PlayLevel accepts presses on the map page only, so from here on another press cannot start a
    // second launch.
    Global::SetActivePage(Global::MenuPages::Ingame);
}

// Tiers count from 1. With six bosses to a tier, tier 1 reads rows 1 to 6 and tier 2 rows 7 to 12.
// The array has six places, so kBossesPerTier must not exceed that.
std::array<int, 6> MissionSelectionController::GetMapBossesIDs(int tier) {
    std::array<int, 6> targets{};
    for (int k = 0; k < kBossesPerTier; ++k) {
        const BossMission* row = GameDataHolder::bosses.Find(kBossesPerTier * (tier - 1) + k + 1);
        // A missing row leaves 0 in its place, so the bosses after it keep their positions.
        targets[static_cast<std::size_t>(k)] = row != nullptr ? row->GetTargetEnemyID() : 0;
    }
    return targets;
}

// With energy left there is nothing to warn about and the daily item is offered at once. With
// none, the popup comes first and the daily item is left to the callback given to it.
void MissionSelectionController::TryShowingNotEnoughEnergyPopup() {
    if (PlayerData::energy() > 0) {
        if (MainMenuController* menu = Menu()) menu->TryShowDailyItem(Global::MenuPages::Map);
        return;
    }
    MissionPagePopups::ShowNotEnoughEnergyPopup(
        {StringManager::GetData("popup_zero_energy"), RefillText(), StringManager::GetData("other_or")},
        &CheckEnergyCost, false, [] {
            if (MainMenuController* menu = Menu()) menu->TryShowDailyItemMap();
        });
}

// ---- the popups' actions ----

void MissionSelectionController::PlayAnyway() {
    isChallenge = true;
    CheckEnergyAmount();
}

// Relies on gunRecommended from the last GetRecommendedDamage. The page's mission information is
// updated after the gun changes, and the chain then resumes at the energy check without testing
// the gun again.
void MissionSelectionController::EquipRecommendedGun() {
    PlayerData::SetEquippedGunID(gunRecommended.gunID);
    // Copied from the preferences after the new gun is set, so these two lines must keep their
    // order.
    PlayerData::prefs().lastEquippedGunID = PlayerData::prefs().equippedGunID;
    if (!IsComingSoon(selectedMap))
        MissionPageStats::UpdateMissionInfo(selectedLevelID, selectedBossID, selectedMap);
    CheckEnergyAmount();
}

// The popup has to close before the gun page opens, so the opening is handed to LaunchSafe with
// the popup's animation check. The lambda can run after this method has returned, which is why it
// captures the group by value.
void MissionSelectionController::GoToGunSelectionPage() {
    if (GunSelectionController* page = GunSelectionController::instance.Get()) page->gunSelectOverride = true;
    PopupHelper::ClosePopup();
    const Gun* gun = GameDataHolder::guns.Find(gunRecommended.gunID);
    // Groups count from 0 and gun IDs from 1, so gun 5 is group 4. An unknown gun gives -1, and
    // the page then opens without changing its gun.
    const int group = gun != nullptr ? gun->gunID - 1 : -1;
    RoutineManager::LaunchSafe(&PopupHelper::CheckAnimCnt, [group] {
        MainMenuController* menu = Menu();
        if (menu == nullptr) return;
        menu->OpenGunPage();
        // The back action is stored and may run much later, so it holds a Ref and asks whether the
        // menu still exists instead of keeping a bare pointer.
        const engine::Ref<MainMenuController> self(*menu);
        MainMenuController::backButtonAction = [self] {
            if (MainMenuController* back = self.Get()) back->OpenMapPage();
        };
        // Looked up again here, after the page was opened, as the lookup at the top may have found
        // none.
        GunSelectionController* page = GunSelectionController::instance.Get();
        if (page != nullptr && group >= 0) page->ChangeGun(group);
    });
}

void MissionSelectionController::GoToItemsPage() {
    PopupHelper::ClosePopup(true, "SlideOutBottomPopup", false);
    if (MainMenuController* menu = Menu()) menu->OpenItemsPage();
}

void MissionSelectionController::GoToEnergyShop() {
    PopupHelper::ClosePopup();
    // Drops the handlers left from earlier visits, so a purchase made now does not set off their
    // actions. GoToShop does the same.
    ShopController::PurchaseCompleted.Clear();
    if (MainMenuController* menu = Menu()) menu->OpenShopEnergyPage();
}

void MissionSelectionController::GoToShop() {
    PopupHelper::ClosePopup();
    ShopController::PurchaseCompleted.Clear();
    if (MainMenuController* menu = Menu()) menu->OpenShopGoldPage();
}

// Both energy popups receive this function as a callback. It rewrites the amount still needed, if
// there is a label, and answers whether the mission can be paid for. A balance equal to the cost
// is enough.
bool MissionSelectionController::CheckEnergyCost(StringIconLabel* needLabel) {
    if (!selectedMission) return false;
    if (needLabel != nullptr)
        needLabel->ReplaceIconTagInString(
            StringManager::GetData("popup_you_need", {std::to_string(EnergyMissing(*selectedMission))}));
    return PlayerData::energy() - selectedMission->energyCost >= 0;
}
