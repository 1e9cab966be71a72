/*
 * Sets up the results page after a mission, credits what was earned and then plays a count-up of
 * it. PreAnimationInit starts a routine that clears the page, fixes the amounts, credits and saves
 * them, and applies what a win or a loss changes; PostGameAnimation then starts the clip. The
 * count-up only shows money the balances already hold, so its figures start from the balance minus
 * the credit. Each stage adds to totalGoldPre and topBarPreGold, which move on when a stage ends,
 * so stages must run one after another. A skip stops the routines and writes the final figures at
 * once. animInProgress and expAnimActive mark the two phases that must both be over before the
 * mission controller is told.
 */
#include "game/menus/post_game_controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_label.h"
#include "game/economy/bounty_helper.h"
#include "game/economy/post_game_special_offer.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound/sound_in_game_manager.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound_manager.h"
#include "game/menus/experience_helper.h"
#include "game/menus/menus_tuning.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/page_changed_helper.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/post_game_hero.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/bonuses.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/item_bar.h"
#include "game/player/weapon.h"
#include "game/sequences/qte_gui.h"
#include "game/sequences/qte_manager.h"
#include "game/services/leaderboards.h"
#include "game/services/quorrel_app_rater.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_tuning.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/quick_button.h"

namespace {

// Daily-mission table ids the results move.
constexpr int kDailyWinAnyMission = 3;
constexpr int kDailyWinFreelance = 4;
constexpr int kDailyTimeBonus = 6;
constexpr int kDailyAccuracyBonus = 7;
// Not a table id like the constants above: this is the reason stored with the daily hunt's lock
// when a win causes it.
constexpr int kDailyHuntLockReasonWon = 2;

// The id is the second argument and the step of 1 the first. Both are ints, so swapping them would
// still compile.
void AddDailyMissionProgress(int id) {
    MissionProgressController::onDailyMissionProgress.Fire(1, id);
}

// Without a prefs controller the caller gets a default-constructed ticket, so the result can be
// passed on or dropped without a check here.
engine::SaveTicket QuickSave(std::string_view reason) {
    PlayerPrefsController* saving = PlayerPrefsController::Instance();
    return saving != nullptr ? saving->QuickSavePrefs(reason) : engine::SaveTicket{};
}

SoundManager* Sounds() {
    return SoundManager::Instance();
}

// Points into the mission initializer's own record instead of copying it, and is null when there
// is no initializer. Fetch it again after a wait instead of keeping it across one.
const GameMissionData* PlayedMission() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission ? &mission->thisMission : nullptr;
}

// Halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(float value) {
    // nearbyint follows the current floating-point rounding mode; halves go to the even neighbour
    // because that is the default mode.
    return static_cast<int>(std::nearbyint(value));
}

std::string Currency(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}

// Tier 2 gives "complete_map_2". Main missions and bosses of a tier both count towards this one
// key.
std::string CompleteMapKey(int mapGroupID) {
    return "complete_map_" + std::to_string(mapGroupID);
}

// The three tutorial missions of the game modes: the stored failure counter
// and the events of a loss and of a win.
struct TutorialModeMission {
    TutorialStep step;
    std::string_view failsKey;
    // Goes out on each loss at this step, while the win event passes through SendEventOnce.
    const char* failEvent;
    const char* winEvent;
};
constexpr TutorialModeMission kTutorialModeMissions[] = {
    {TutorialStep::ReadFreelance1Info, SwrveEventsController::kTutorialFreelance1Fails,
     "tutorial.gameplay_gamemodes.step27_prey_hunting_fail",
     "tutorial.gameplay_gamemodes.step27_prey_hunting_win"},
    {TutorialStep::ReadFreelance2Info, SwrveEventsController::kTutorialFreelance2Fails,
     "tutorial.gameplay_gamemodes.step32_predator_hunting_fail",
     "tutorial.gameplay_gamemodes.step32_predator_hunting_win"},
    {TutorialStep::ReadBossInfo, SwrveEventsController::kTutorialBossFails,
     "tutorial.gameplay_gamemodes.step37_boss_fail", "tutorial.gameplay_gamemodes.step37_boss_win"},
};

// A won tutorial mission after the first: where the main track goes next.
struct TutorialWinStep {
    TutorialStep from;
    TutorialStep to;
};
// Several steps share a target because a player can win from the information step or from the step
// after a failure: BossFails and ReadBossInfo both lead to CompletedBoss. Each starting step
// stands in one row, so the order of rows does not matter, and a step without a row leaves the
// track where it is.
constexpr TutorialWinStep kTutorialWinSteps[] = {
    {TutorialStep::MainContractsFails, TutorialStep::CompletedMainContract},
    {TutorialStep::ShowMissionObjectiveIngame, TutorialStep::CompletedMainContract},
    {TutorialStep::Freelance1Fails, TutorialStep::CompletedFreelance1},
    {TutorialStep::ReadFreelance1Info, TutorialStep::CompletedFreelance1},
    {TutorialStep::ShowFreelanceTimer, TutorialStep::CompletedFreelance1},
    {TutorialStep::Freelance2Fails, TutorialStep::CompletedFreelance2},
    {TutorialStep::ReadFreelance2Info, TutorialStep::CompletedFreelance2},
    {TutorialStep::BossFails, TutorialStep::CompletedBoss},
    {TutorialStep::ReadBossInfo, TutorialStep::CompletedBoss},
};

// Analytics counters of one mission mode: counted always, on a win, and the
// tries counter that a win zeroes and a loss raises (empty: none).
struct ModeCounters {
    MissionModes mode;
    std::string_view total;
    std::string_view success;
    std::string_view tries;
};
// Matched by the played mission's type. A mode without a row moves none of these counters.
constexpr ModeCounters kModeCounters[] = {
    {MissionModes::Mission, "mainContractsTotal", "mainContractsTotalSuccess", "mainContractTries"},
    {MissionModes::Boss, "", "", "bossTries"},
    {MissionModes::FreelancePrey, "freelancePreyTotal", "freelancePreyTotalSuccess", ""},
    {MissionModes::FreelanceHunter, "freelancePredatorTotal", "freelancePredatorTotalSuccess", ""},
    {MissionModes::DailyHunting, "dailyHuntingTotal", "dailyHuntingTotalSuccess", ""},
};

struct LoseCounter {
    GameStatusHolder::LoseReason reason;
    std::string_view counter;
};
// A reason that has no row here still raises "totalLose", but no counter of its own.
constexpr LoseCounter kLoseCounters[] = {
    {GameStatusHolder::LoseReason::KilledByPredator, "failsByPredatorKill"},
    {GameStatusHolder::LoseReason::PreysEscaped, "failsPreysEscape"},
    {GameStatusHolder::LoseReason::WrongShoots, "failsWrongKill"},
    {GameStatusHolder::LoseReason::UserCancel, "failsUserCancel"},
    {GameStatusHolder::LoseReason::TimeEnded, "failsTimeEnded"},
};

// The check lets table rows with unused columns go through the same calls as full ones.
void Increase(std::string_view counter) {
    if (!counter.empty()) SwrveUserAttributesManager::IncreaseCounter(counter);
}

}  // namespace

// ---- engine callbacks ----

void PostGameController::RefreshText() {
    if (TopBarController* bar = topBarController.Get()) bar->QuickUpdateTopBar();
}

// OnDeactivated undoes both steps. Anything registered here needs its counterpart there, or the
// handler would keep a page that is no longer active.
void PostGameController::OnActivated() {
    if (TopBarController* bar = topBarController.Get()) bar->gameObject().SetActive(true);
    LangChangeHandler::Register(*this);
}

void PostGameController::OnDeactivated() {
    if (TopBarController* bar = topBarController.Get()) bar->gameObject().SetActive(false);
    LangChangeHandler::Unregister(*this);
    if (AnimationHelper* helper = animHelper.Get()) {
        if (engine::GameObject* holder = helper->holder.Get()) holder->SetActive(false);
    }
}

void PostGameController::OnRemoved() {
    // Init of a newer page may already have replaced the pointer; removing the old page must not
    // clear the new one's.
    if (instance.Get() == this) instance.Reset();
}

// The strings are what a call by name uses. Invoke asks for "EndExpAnim" and "EndAnim" further
// down, so renaming an entry means changing those strings too; the compiler does not connect them.
void PostGameController::DeclareMethods(engine::MethodTable& table) const {
    table.Add("AnimObjectiveCash", &PostGameController::AnimObjectiveCash);
    table.Add("AnimHeartCash", &PostGameController::AnimHeartCash);
    table.Add("AnimBrainCash", &PostGameController::AnimBrainCash);
    table.Add("AnimLungCash", &PostGameController::AnimLungCash);
    table.Add("AnimHeadCash", &PostGameController::AnimHeadCash);
    table.Add("AnimBonuses", &PostGameController::AnimBonuses);
    table.Add("EndAnim", &PostGameController::EndAnim);
    table.Add("EndExpAnim", &PostGameController::EndExpAnim);
    table.Add("SkipAnimation", &PostGameController::SkipAnimation);
    table.Add("TryGoToMenu", &PostGameController::TryGoToMenu);
    table.Add("TryRestart", &PostGameController::TryRestart);
}

// ---- set-up ----

void PostGameController::Init() {
    // Publishes the page for code that reaches it through the static pointer. OnRemoved and the
    // static reset at the end of the file take it back.
    instance = this;
    if (TopBarController* bar = topBarController.Get()) {
        bar->QuickUpdateTopBar();
        bar->DisableTopBarQuick();
    }
}

bool PostGameController::isDaily() {
    return MissionInitializer::IsMode(MissionModes::DailyHunting);
}

// Both phases must be over: animInProgress falls at the end of the second part or on a skip,
// expAnimActive a moment after the experience bar finishes. Either can be the last, so testing one
// is not enough.
bool PostGameController::CanProceed() const {
    return !animInProgress && !expAnimActive && GameStatusHolder::gameStatus == GameStatus::Postgame;
}

void PostGameController::PreAnimationInit(std::function<void()> onComplete) {
    // A lost mission never earns nor counts a time or accuracy bonus.
    if (!GameStatusHolder::levelCompleted) Bonuses::DisableAll();
    if (const MissionInitializer* mission = mapInitializer.Get()) {
        if (const QTEManager* qte = mission->qteManager.Get()) {
            if (const QTEGui* gui = qte->qteGUI.Get()) {
                if (engine::GameObject* aim = gui->aimHolder.Get()) aim->SetActive(false);
            }
        }
    }
    // The bonus flags are settled before the routine starts, because CountBonusProgress and
    // FixRewards read them inside it.
    StartRoutine(PreAnimationInitC(std::move(onComplete)));
}

// The order matters. ResetPage zeroes objectiveRewardID, so the id is set after it; FixRewards
// reads the id, and CreditRewards uses the amounts FixRewards leaves. Only when all this is saved
// does the win or loss part run, which may wait for the hero, and onComplete comes last.
engine::Routine PostGameController::PreAnimationInitC(std::function<void()> onComplete) {
    // Stays off until EndAnim turns it on again.
    Global::DisableCounterReseting();
    if (const MissionInitializer* mission = mapInitializer.Get()) {
        if (LUTSystem::SceneLUT* lut = mission->sceneLUT.Get()) lut->ResetToDefault();
    }
    const bool daily = isDaily();
    const std::vector<engine::Vector3>& layout = daily ? dailyElementsPositions : normalElementsPositions;
    // Stops at the shorter of the two lists, so elements without a position in the layout stay
    // where they are.
    for (size_t i = 0; i < elements.size() && i < layout.size(); ++i) {
        if (engine::Transform* element = elements[i].Get()) element->SetLocalPosition(layout[i]);
    }
    ResetPage();
    // A boost tutorial that got no further than ChooseBoost goes back to its start.
    // SendSwrveTutorialEvents reads the step later, as it is left here.
    if (TutorialManager::boostStep <= BoostTutStep::ChooseBoost) {
        TutorialManager::ChangeBoostStep(BoostTutStep::NotTrigerred);
        TutorialManager::Save(true);
    }
    ShowMainMenuHint();
    if (TutorialManager::CurrentStep(TutorialStep::Play2ndMainContract)) {
        // Only a cancel sends the player back to choose the second contract. The test looks at the
        // reason and not at levelCompleted, so a mission lost for another reason moves on to the
        // boss mode just as a won one does.
        const bool cancelled = GameStatusHolder::loseReason == GameStatusHolder::LoseReason::UserCancel;
        TutorialManager::ChangeStep(cancelled ? TutorialStep::Choose2ndMainContract
                                              : TutorialStep::ChooseBossMode);
        // Stored now: a later start would otherwise find the won contract still to play.
        TutorialManager::Save(true);
    }
    if (PostGameBonuses* bonuses = postGameBonuses.Get()) bonuses->ResetBonuses();
    CountBonusProgress();
    if (daily) {
        const GameMissionData* mission = PlayedMission();
        objectiveRewardID = mission ? mission->rewardID : 0;
        // Needs objectiveRewardID from the line above, since the icon of the second total is
        // picked by it.
        SetToDailyTotalRewards();
    } else {
        objectiveRewardID = kGoldRewardID;
        SetToNormalTotalRewards();
    }
    // The reward goes to the balances in the save that stores the result,
    // before anything is shown: a game ended during the count-up, or a set-up
    // step of the page that fails, must neither lose it nor pay it twice.
    FixRewards();
    CreditRewards();
    // Placed before the save below so that the streaks are stored together with the rewards.
    UpdateQTEStreaks();
    SwrveEventsController::SendEvent("navigation.mission_summary");
    SetSwrveUserProperties();
    // On disk before the count-up shows it: a kill during the page keeps it.
    PlayerPrefsController::WaitUntilSaved(QuickSave("the mission's rewards"));
    PlayerData::SaveLastMissionResult(GameStatusHolder::levelCompleted);
    SetIcon(objectiveRewardIcon.Get(), objectiveRewardID);
    if (PostGameSpecialOffer* offer = postGameOffer.Get()) {
        if (GameStatusHolder::levelCompleted) {
            offer->ShowCurrencyOffer();
        } else {
            offer->ShowBoostOffer();
        }
    }
    // The hero set-up can last over frames, and the page may be gone when it returns. The
    // reference tells, and past that point no member may be touched without asking it. onComplete
    // is a parameter and lives in the routine itself.
    const engine::Ref<PostGameController> self(this);
    if (GameStatusHolder::levelCompleted) {
        co_await HuntCompleted();
    } else {
        co_await HuntFailed();
    }
    if (!self) co_return;
    if (onComplete) onComplete();
}

// Clears what the previous results left, so the page can be shown again for another mission. It
// must run before the amounts are fixed, as FixRewards leaves some figures untouched and counts on
// their being zero.
void PostGameController::ResetPage() {
    addedXp = false;
    reportedCompleted = false;
    // Raised from the very start of the set-up, so leaving or restarting is refused until the
    // count-up ends or is skipped.
    animInProgress = true;
    if (AnimationHelper* helper = animHelper.Get()) helper->SampleAnim(kClipName, 0);
    animationSkipped = false;
    addedItem = false;
    totalGold = totalDiamond = totalGoldPre = 0;
    heartCashBonus = brainCashBonus = lungCashBonus = headCashBonus = 0;
    totalCashWithBonus = objectiveRewardAdditional = objectiveGoldAmount = objectiveRewardID = 0;
    topBarPreDiamond = topBarPreGold = 0;
    creditedGold = creditedDiamonds = 0;
    // CreditRewards reads it again just before it adds the experience; here it only gets a
    // sensible value in place of the last mission's.
    xpBeforeCredit = PlayerData::prefs().xp;
    for (const auto* label : {&heartShot, &lungShot, &brainShot, &headShot, &totalRewardMain,
                              &totalRewardAdditional, &objective}) {
        if (StringLabel* shown = label->Get()) shown->UpdateText("0");
    }
}

// The first tutorial mission's results point at the button that leads on.
void PostGameController::ShowMainMenuHint() const {
    // At other tutorial steps there is nothing to point at, so hints that are still up get hidden,
    // and only if the holder is in use.
    if (!TutorialManager::CurrentStep(TutorialStep::GoToMainMenu)) {
        if (TutorialElementsHolder::isUsed()) TutorialElementsHolder::Instance()->HideAllElements();
        return;
    }
    TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    if (holder == nullptr) return;
    holder->HideElement(0);
    ArrowAnimator::ArrowSetup arrow(ArrowAnimator::Direction::Right, 1.2f, 0.1f, false, 0);
    arrow.animType = ArrowAnimator::ArrowAnimType::Oscilate;
    arrow.animTime = 2;
    arrow.holderEndPos = {0.1f, -0.18f, 0};
    // Without element 0 the arrow keeps its default target, and the bubble is set up all the same.
    if (const TutorialElement* first = holder->GetElement(0)) arrow.targetTR = first->arrowMaxRight;
    // The age gate's system switch picks the bubble.
    const int bubble = AgeTagManager::currentConfig.SystemEnabled ? 6 : 5;
    holder->SetElement(4, "tutorial_9", true, UIFloatingElement::UIFloatSide::Right,
                       UIFloatingElement::UIFloatType::Relative, bubble, Global::MenuPages::Ingame,
                       "TutorialSlideInUp", "TutorialSlideOutDown", arrow, 0, 0);
}

// Each bonus moves one daily mission and two bounties. PreAnimationInit has switched the bonuses
// off for a lost mission, so a loss adds nothing here without a test of its own.
void PostGameController::CountBonusProgress() {
    if (Bonuses::timeBonusActive) {
        AddDailyMissionProgress(kDailyTimeBonus);
        BountyHelper::AddBountyProgress("time_bonus_15", 1);
        BountyHelper::AddBountyProgress("time_bonus_50", 1);
    }
    if (Bonuses::accuracyBonusActive()) {
        AddDailyMissionProgress(kDailyAccuracyBonus);
        BountyHelper::AddBountyProgress("accuracy_bonus_15", 1);
        BountyHelper::AddBountyProgress("accuracy_bonus_50", 1);
    }
}

void PostGameController::SetToNormalTotalRewards() {
    LayOutTotals(false);
}

void PostGameController::SetToDailyTotalRewards() {
    LayOutTotals(true);
    SetIcon(totalRewardIconAdditional.Get(), objectiveRewardID);
}

// The daily hunt shows its reward beside the gold, which moves left to make room.
void PostGameController::LayOutTotals(bool withAdditional) {
    // The extra label and icon are shown or hidden as a pair, and the gold pair moves between two
    // sets of anchors to match. If an anchor is not assigned, the gold element stays where it was.
    if (StringLabel* label = totalRewardAdditional.Get()) label->gameObject().SetActive(withAdditional);
    if (engine::SpriteRenderer* icon = totalRewardIconAdditional.Get())
        icon->gameObject().SetActive(withAdditional);
    const engine::Transform* textAt = (withAdditional ? totalGoldTextLeftPos : totalGoldTextCenterPos).Get();
    const engine::Transform* iconAt = (withAdditional ? totalGoldIconLeftPos : totalGoldIconCenterPos).Get();
    if (StringLabel* label = totalRewardMain.Get(); label && textAt)
        label->transform().SetLocalPosition(textAt->localPosition());
    if (engine::SpriteRenderer* icon = totalRewardIconMain.Get(); icon && iconAt)
        icon->transform().SetLocalPosition(iconAt->localPosition());
}

// The saved streaks of won and lost QTEs; a mission without one leaves both.
void PostGameController::UpdateQTEStreaks() {
    // A result ends the opposite streak: with 3 wins on record, a failed QTE gives 1 fail and 0
    // wins. Zero means the mission had no QTE. The additions stop at the int limit instead of
    // wrapping.
    PrefsContainer& record = PlayerData::prefs();
    if (GameStatusHolder::thisMissionQTEResult > 0) {
        record.qteWinCnt = SaturatingAdd(record.qteWinCnt, 1);
        record.qteFailCnt = 0;
    } else if (GameStatusHolder::thisMissionQTEResult < 0) {
        record.qteFailCnt = SaturatingAdd(record.qteFailCnt, 1);
        record.qteWinCnt = 0;
    }
}

// Moves the analytics counters from the general to the particular: result, lose reason, mode, then
// the kind of target for main contracts. A lost boss mission with "bossTries" at 2 raises
// "totalLose" and sets the tries to 3; a won one raises "totalWins" and sets them to 0.
void PostGameController::SetSwrveUserProperties() const {
    const bool won = GameStatusHolder::levelCompleted;
    if (won) {
        Increase("totalWins");
    } else {
        Increase("totalLose");
        for (const LoseCounter& lose : kLoseCounters) {
            if (lose.reason == GameStatusHolder::loseReason) Increase(lose.counter);
        }
    }
    const GameMissionData* mission = PlayedMission();
    // The win or loss itself is already counted; only the counters that depend on the mission's
    // type are left out when there is no mission.
    if (mission == nullptr) return;
    for (const ModeCounters& mode : kModeCounters) {
        if (mode.mode != mission->type) continue;
        Increase(mode.total);
        if (won) Increase(mode.success);
        if (!mode.tries.empty()) {
            SwrveUserAttributesManager::SetCounter(
                mode.tries, won ? 0 : SaturatingAdd(SwrveUserAttributesManager::GetCounter(mode.tries), 1));
        }
    }
    if (mission->type != MissionModes::Mission) return;
    const Enemy* target = GameDataHolder::enemies.Find(mission->GetTargetEnemyID());
    // A target id that is not in the enemy data counts as a predator, because only a found enemy
    // of type Prey makes this true.
    const bool prey = target != nullptr && target->type == TypesOfEnemies::Prey;
    Increase(prey ? "mainContractsPreyTotal" : "mainContractsPredatorTotal");
    if (won) Increase(prey ? "mainContractsPreySuccess" : "mainContractsPredatorSuccess");
}

// The counters before the wait move even if the page goes away while the hero is being made. The
// label, the unlocks and their save come after it and need the page to be still there.
engine::Routine PostGameController::HuntCompleted() {
    if (SoundManager* sounds = Sounds()) sounds->PlayIngameWinMusic();
    // A win refills the count, and HuntFailed takes one off for each loss.
    PopupHelper::SetItemHelperPopupCnt(PopupTuning::kItemHelperPopupCnt.Get());
    PlayerData::loseCnt = 0;
    SwrveUserAttributesManager::SetCounter("loseInRow", 0);
    Increase("winInRow");
    const engine::Ref<PostGameController> self(this);
    if (PostGameHero* hero = postGameHero.Get()) co_await hero->CreateWinHero();
    if (!self) co_return;
    if (StringLabel* label = huntResults.Get()) label->RefreshWithId("postgame_hunt_completed");
    const GameMissionData* mission = PlayedMission();
    if (mission) Global::lastCompletedLevel = mission->type;
    AddDailyMissionProgress(kDailyWinAnyMission);
    if (mission) UnlockAfterWin(*mission);
    if (GUIElementBtn* again = tryAgainButton.Get()) again->SetElementsGrayscale(1);
    // The rewards were saved before the unlocks were made, so these need a save of their own.
    QuickSave("what the win opens");
}

// What a win opens by mode: the next mission, the boss count and its tier,
// a new freelance roll, the daily-hunt lock.
void PostGameController::UnlockAfterWin(const GameMissionData& mission) {
    // Tiers count from 1 while the per-tier arrays count from 0. knownTier guards the index into
    // the freelance arrays, so a group id outside 1 to kMaps never reaches them.
    const int tier = mission.mapGroupID;
    const bool knownTier = tier >= 1 && tier <= PrefsContainer::kMaps;
    switch (mission.type) {
        case MissionModes::Mission:
            // The first tutorial mission opens nothing: the map starts the player there anyway.
            if (!TutorialManager::StepIsDone(TutorialStep::GoToMainMenu)) break;
            // The first argument is the index of the tier, the second the number of the mission
            // after the won one: winning mission 4 of tier 2 passes 1 and 5.
            PlayerData::SetLastMissionsUnlocked(tier - 1, mission.mission + 1);
            BountyHelper::AddBountyProgress(CompleteMapKey(tier), 1);
            break;
        case MissionModes::Boss: {
            // Read before the boss is added, because a new tier is recognised only by the
            // difference. If the count goes up and the map stays at 2, no offer or tutorial event
            // follows; if it goes from 2 to 3, both are looked at.
            const int before = PlayerData::LastUnlockedMap();
            PlayerData::AddLastBossUnlocked(1);
            if (PlayerData::LastUnlockedMap() > before) {
                SpecialOfferManager::NewTierUnlocked();
                GameController::TryAddAttribute("highest_unlocked_map",
                                                std::to_string(PlayerData::LastUnlockedMap()));
                // The offer above comes with each new tier, while this tutorial event is recorded
                // once, the first time.
                if (!TutorialManager::IsEventCompleted(TutorialEvent::UnlockedNewMap)) {
                    PageChangedHelper::Register("actionsCounterSinceTriggered",
                                                &SwrveEventsController::IncreaseCounterSinceTriggered);
                    SwrveEventsController::SendEventOnce("tutorial.triggered.map2_unlocked.triggered");
                    TutorialManager::TutorialEventCompleted(TutorialEvent::UnlockedNewMap);
                }
            }
            BountyHelper::AddBountyProgress(CompleteMapKey(tier), 1);
            break;
        }
        case MissionModes::FreelancePrey:
            AddDailyMissionProgress(kDailyWinFreelance);
            if (!knownTier) break;
            // Empties the won tier's slot before the new roll, tier 1 being slot 0. With an
            // unknown tier the daily progress above still counts, but nothing is rolled.
            PlayerData::freelancePreyMapsRandom[static_cast<size_t>(tier - 1)] = nullptr;
            MissionSelectionController::RandomFreelancePreyInTier(tier);
            break;
        case MissionModes::FreelanceHunter:
            AddDailyMissionProgress(kDailyWinFreelance);
            if (!knownTier) break;
            PlayerData::freelanceHunterMapsRandom[static_cast<size_t>(tier - 1)] = nullptr;
            MissionSelectionController::RandomFreelanceHunterInTier(tier);
            break;
        case MissionModes::DailyHunting:
            PlayerData::SetDailyHuntForceState(SaturatingAdd(PlayerData::prefs().dailyHuntForceState, 1));
            DailyHuntingMissionHelper::RandomNewDailyHuntingMission();
            PlayerData::SetDailyHuntLocked(1);
            // Locked until the midnight after the day of the win, whatever its hour.
            PlayerData::SetDailyHuntUnlockDate(engine::DateTime::Today().AddDays(1).ToString());
            PlayerData::SetDailyHuntLockReason(kDailyHuntLockReasonWon);
            break;
        case MissionModes::None:
            break;
    }
}

// Mirrors HuntCompleted, but the counters here move after the wait for the hero, so they stay as
// they were if the page is gone by then.
engine::Routine PostGameController::HuntFailed() {
    if (SoundManager* sounds = Sounds()) sounds->PlayIngameLoseMusic();
    const engine::Ref<PostGameController> self(this);
    if (PostGameHero* hero = postGameHero.Get()) co_await hero->CreateLoseHero();
    if (!self) co_return;
    if (StringLabel* label = huntResults.Get()) label->RefreshWithId("postgame_hunt_failed");
    // Lowers by one the count a win refills, and stops at the int limit instead of wrapping.
    PopupHelper::SetItemHelperPopupCnt(SaturatingSubtract(PopupHelper::itemHelperPopupCnt(), 1));
    PlayerData::loseCnt += 1;
    Increase("loseInRow");
    SwrveUserAttributesManager::SetCounter("winInRow", 0);
    if (GUIElementBtn* again = tryAgainButton.Get()) again->SetElementsGrayscale(0);
}

// ---- the tutorial hooks ----

void PostGameController::SendSwrveTutorialEvents() const {
    // Reads the tutorial's current step, so it has to run before HandleMainTutorial moves the
    // track.
    const bool won = GameStatusHolder::levelCompleted;
    for (const TutorialModeMission& tutorial : kTutorialModeMissions) {
        if (!TutorialManager::CurrentStep(tutorial.step)) continue;
        if (won) {
            SwrveEventsController::SendEventOnce(tutorial.winEvent);
        } else {
            SwrveEventsController::IncreaseStored(tutorial.failsKey);
            SwrveEventsController::SendEvent(tutorial.failEvent);
        }
        // A match ends the whole method: during one of the mode missions, no boost or recharger
        // events are sent.
        return;
    }
    const int boost = static_cast<int>(TutorialManager::boostStep);
    // The steps are compared as numbers, so this range depends on the order of BoostTutStep; a
    // step inserted there shifts what it covers.
    if (boost >= 1 && boost <= 4) {
        SwrveEventsController::SendEventOnce(won ? "tutorial.triggered.boosts.boost_mission_win"
                                                 : "tutorial.triggered.boosts.boost_mission_fail");
        PageChangedHelper::Register("actionsCounterSinceMissionWinOrFail",
                                    &SwrveEventsController::IncreaseCounterSinceMissionWinOrFail);
    }
    // Independent of the boost check above, so one mission can send events for both tutorials.
    if (TutorialManager::rechargerStep == PowerRechargerTutStep::RechargerTutorialComplete) {
        SwrveEventsController::SendEventOnce(won ? "tutorial.triggered.power_recharger.mission_win"
                                                 : "tutorial.triggered.power_recharger.mission_fail");
    }
}

// Moves the main track after the result. A win either finishes the first tutorial mission or
// follows the table by one step. A loss takes the player back to a step from which the mission can
// be tried again: the second contract if the infravision tutorial was running, otherwise the
// manager's resetStep.
void PostGameController::HandleMainTutorial() const {
    if (GameStatusHolder::levelCompleted) {
        if (!TutorialManager::StepIsDone(TutorialStep::GoToMainMenu)) {
            TutorialManager::ChangeStep(TutorialStep::ClaimReward);
            // The game pad is switched on for the running game and, separately, in the stored
            // preference so that a later start finds it.
            Global::gamePadEnabled = true;
            engine::Prefs::SetInt("GamePadEnabled", 1);
            TutorialManager::Save(true);
            return;
        }
        for (const TutorialWinStep& next : kTutorialWinSteps) {
            if (!TutorialManager::CurrentStep(next.from)) continue;
            TutorialManager::ChangeStep(next.to);
            TutorialManager::Save(true);
            // One win moves the track one step. Going on through the table would compare the
            // remaining rows with the step just set.
            return;
        }
        return;
    }
    // Checked before resetStep and wins over it, since the infravision tutorial has to be started
    // afresh together with the contract it belongs to. The range depends on the order of
    // InfravisionTutStep.
    const int infra = static_cast<int>(TutorialManager::infravisionStep);
    if (infra >= 1 && infra <= 5) {
        TutorialManager::ChangeStep(TutorialStep::Choose2ndMainContract);
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::NotTrigerred);
        return;
    }
    const TutorialManager* manager = TutorialManager::instance.Get();
    // A resetStep at NotStarted means there is nothing to go back to, so the current step stays.
    if (manager != nullptr && manager->resetStep > TutorialStep::NotStarted)
        TutorialManager::ChangeStep(manager->resetStep);
}

// Both the full count-up and the skip end here. Winning boss 7 sends "gameplay.boss.7.success"; a
// failure has its own name, so each of the two can go out once for the same boss.
void PostGameController::SendSwrveGamePlayEndEvents() const {
    const GameMissionData* mission = PlayedMission();
    if (mission == nullptr || mission->type != MissionModes::Boss) return;
    SwrveEventsController::SendEventOnce("gameplay.boss." + std::to_string(mission->id) +
                                         (GameStatusHolder::levelCompleted ? ".success" : ".fail"));
}

// ---- the reward animation ----

int PostGameController::ObjectiveGold(int gold, float cashFactor) {
    // With a factor of 1.5, 25 gold gives 37.5 and becomes 38, while 35 gives 52.5 and becomes 52.
    return RoundHalfEven(cashFactor * static_cast<float>(gold));
}

// Call it after the set-up has credited the rewards: the count-up subtracts that credit from the
// balance to find its starting figure.
void PostGameController::RunPostGameAnimation() {
    PostGameAnimation();
}

// The amounts the mission earned, fixed once the result is known: the
// objective with the extra-cash factor, the organ bonuses and the bonus rows'
// share of the objective gold.
void PostGameController::FixRewards() {
    float cashFactor = 1;
    // The tuning value is a percentage on top: 50 gives a factor of 1.5. It applies to the
    // objective gold only, so the organ bonuses are never scaled by it.
    if (SpecialOfferManager::activeOffer() == SpecialOfferManager::SpecialOfferType::ExtraCash)
        cashFactor = 1 + static_cast<float>(MenusTuning::kExtraCash.Get()) / 100;
    const GameMissionData* mission = PlayedMission();
    const bool won = GameStatusHolder::levelCompleted;
    // Without a progress controller the organ bonuses keep the zeros from ResetPage.
    if (const MissionProgressController* progress = MissionProgressController::instance.Get()) {
        heartCashBonus = progress->heartShotsBonus;
        brainCashBonus = progress->brainShotsBonus;
        lungCashBonus = progress->lungShotsBonus;
        headCashBonus = progress->headShotsBonus;
    }
    const int organs = heartCashBonus + brainCashBonus + lungCashBonus + headCashBonus;
    // A daily hunt pays its objective in its own reward, and only when won, so its gold total is
    // the organ bonuses alone. Other missions pay gold either way, goldSuccess or goldFail.
    if (isDaily()) {
        objectiveRewardAdditional = won && mission ? mission->rewardQuant : 0;
        totalCashWithBonus = organs;
    } else {
        const int gold = mission ? (won ? mission->goldSuccess : mission->goldFail) : 0;
        objectiveGoldAmount = ObjectiveGold(gold, cashFactor);
        // For example 200 gold for the win with a factor of 1.5 gives 300, and 40 from organ shots
        // make it 340.
        totalCashWithBonus = objectiveGoldAmount + organs;
    }
    if (objectiveRewardID != kGoldRewardID) return;
    const PostGameBonuses* bonuses = postGameBonuses.Get();
    const Bonus* timeRow = bonuses ? bonuses->timeBonus.Get() : nullptr;
    const Bonus* accuracyRow = bonuses ? bonuses->accuracyBonus.Get() : nullptr;
    // Each row takes its share of the objective gold and not of the running total, so the two
    // bonuses do not compound. With 300 objective gold, a total of 340 and rows of 0.5 and 0.25,
    // they add 150 and 75 and the total becomes 565.
    if (Bonuses::timeBonusActive && timeRow)
        totalCashWithBonus += RoundHalfEven(timeRow->bonusVal() * static_cast<float>(objectiveGoldAmount));
    if (Bonuses::accuracyBonusActive() && accuracyRow)
        totalCashWithBonus +=
            RoundHalfEven(accuracyRow->bonusVal() * static_cast<float>(objectiveGoldAmount));
}

// Prepares the figures, the tutorials and the ways to skip before the clip starts on the last
// line, because the clip's stages build on them.
void PostGameController::PostGameAnimation() {
    const GameMissionData* mission = PlayedMission();
    if (StringLabel* label = missionDescription.Get(); label && mission) {
        if (const auto text =
                mission->GetLevelDescriptionData(GameMissionData::DescriptionOccurence::Postgame))
            label->UpdateTextAndSize(*text);
    }
    // The bonus rows are not used in a daily hunt; SecondPartAnim leaves out their animation by
    // the same test.
    if (isDaily()) {
        if (PostGameBonuses* bonuses = postGameBonuses.Get()) bonuses->gameObject().SetActive(false);
    }
    if (Bonuses::timeBonusActive)
        PlayerData::SetTimeBonusesGained(SaturatingAdd(PlayerData::prefs().timeBonusesGained, 1));
    if (Bonuses::accuracyBonusActive())
        PlayerData::SetAccuracyBonusesGained(SaturatingAdd(PlayerData::prefs().accuracyBonusesGained, 1));
    // The balances already hold the reward; the count-up starts from what they held before it.
    topBarPreGold = GoldBeforeCredit();
    // Diamonds follow the same rule as the gold: start from the balance without the part this
    // mission added.
    topBarPreDiamond = PlayerData::diamonds() - creditedDiamonds;
    totalGoldPre = 0;
    if (TopBarController* bar = topBarController.Get()) {
        bar->UpdateCash(topBarPreGold);
        bar->UpdateDiamonds(topBarPreDiamond);
        // Shown again by now (its activation reads the record): the fill starts from before the credit.
        bar->ShowExperience(xpBeforeCredit);
    }
    // Events first, track second: HandleMainTutorial changes the very step by which the events are
    // chosen.
    if (!TutorialManager::IsAllDone()) SendSwrveTutorialEvents();
    if (!TutorialManager::IsMainDone()) HandleMainTutorial();
    BountyHelper::CheckBossAchievements();
    BountyHelper::CheckQueuedAchievements();
    // Drops whatever the back key did before, so that during the count-up it only skips. The
    // handler is taken off again when the second part ends or a skip runs.
    Global::onBackAction.Clear();
    Global::onBackAction.Add(*this, &PostGameController::SkipAnimation);
    if (GameController* controller = GameController::instance.Get()) controller->backActionEnabled = true;
    if (QuickButton* skip = skipBtn.Get()) {
        const engine::Ref<PostGameController> self(this);
        // The button may keep the handler longer than the page lives, so it holds a reference that
        // can be asked instead of a bare this.
        skip->Enable([self] {
            if (PostGameController* page = self.Get()) page->SkipAnimation();
        });
    }
    if (AnimationHelper* helper = animHelper.Get()) helper->TryPlayAnim(kClipName);
}

// Worked out from the live balance each time: with 1340 gold, of which 340 were credited here, it
// gives 1000. It is right only while creditedGold covers all the gold this page has paid.
int PostGameController::GoldBeforeCredit() const {
    return PlayerData::gold() - creditedGold;
}

// A count-up of one figure over itemAnimTime; the figures that feed the gold
// total add the running value to what was counted before.
void PostGameController::RunAnim(std::string_view name, int from, int to,
                                 void (PostGameController::*update)(int)) {
    // Raised before anything else, as SecondPartAnim waits for it to fall.
    isAnimatingRewards = true;
    // A row with nothing to count ends on the spot, without sound or tween, but still hands its
    // totals on to the next one.
    if (from == to) {
        UpdateGoldVariables();
        return;
    }
    if (SoundManager* sounds = Sounds()) sounds->PlayTopBarChangeSound();
    const engine::Ref<PostGameController> self(this);
    const std::function<void(int)> step = [self, update](int value) {
        if (PostGameController* page = self.Get()) (page->*update)(value);
    };
    const std::function<void()> done = [self] {
        if (PostGameController* page = self.Get()) page->AnimCompleted();
    };
    // Bound to the page's game object, which is how SkipAnimation finds the tween to stop it.
    engine::Tween::ValueTo(gameObject(), {{"name", name},
                                          {"from", from},
                                          {"to", to},
                                          {"time", itemAnimTime},
                                          {"easetype", "linear"},
                                          {"onupdate", step},
                                          {"oncomplete", done}});
}

// Reached only through a tween that ran to its end, so the sound is ended once for each start in
// RunAnim. A skip stops the tween and ends the sound by itself.
void PostGameController::AnimCompleted() {
    UpdateGoldVariables();
    if (SoundManager* sounds = Sounds()) sounds->TopBarChangeSoundEnded();
}

// Closes one stage and sets the base of the next. With 1000 gold before the credit and 300 counted
// for the objective, totalGoldPre becomes 300 and topBarPreGold 1300; a heart bonus of 40 then
// counts up to a total of 340 and a top bar of 1340.
void PostGameController::UpdateGoldVariables() {
    totalGoldPre = totalGold;
    isAnimatingRewards = false;
    topBarPreGold = GoldBeforeCredit() + totalGold;
}

void PostGameController::AnimObjectiveCash() {
    // Set before the bar is started, so that the end of the experience phase, which clears it,
    // cannot come first.
    expAnimActive = true;
    const engine::Ref<PostGameController> self(this);
    // The set-up stored the experience; the bar only shows it arriving.
    const bool reports = ExperienceHelper::ShowExperience(nullptr, [self] {
        if (PostGameController* page = self.Get()) page->ExpAnimEnded();
    });
    // At the last rank no end report comes: the experience phase ends on its own.
    if (!reports) ExpAnimEnded();
    // Tells a later skip that the experience is already being shown; without it the skip starts
    // the quick version.
    addedXp = true;
    if (objectiveRewardID == kGoldRewardID) {
        RunAnim("AnimObjectiveCash", 0, objectiveGoldAmount, &PostGameController::UpdateObjective);
    } else {
        RunAnim("AnimObjectiveCash", 0, objectiveRewardAdditional,
                &PostGameController::UpdateObjectiveAdditional);
    }
}

// This and the three stages below pass only their own amount, from 0. The update adds
// totalGoldPre, which moves when a stage ends, so two stages must not overlap.
void PostGameController::AnimHeartCash() {
    RunAnim("AnimHeartCash", 0, heartCashBonus, &PostGameController::UpdateHeart);
}

void PostGameController::AnimBrainCash() {
    RunAnim("AnimBrainCash", 0, brainCashBonus, &PostGameController::UpdateBrain);
}

void PostGameController::AnimLungCash() {
    RunAnim("AnimLungCash", 0, lungCashBonus, &PostGameController::UpdateLung);
}

void PostGameController::AnimHeadCash() {
    RunAnim("AnimHeadCash", 0, headCashBonus, &PostGameController::UpdateHead);
}

void PostGameController::AnimBonuses() {
    // Can be started while the last count-up is still running, because the routine waits for it
    // itself.
    StartRoutine(SecondPartAnim());
}

// Clears the animation counter and allows its resetting again, which the set-up had switched off.
// A counter above zero makes TryGoToMenu and TryRestart refuse.
void PostGameController::EndAnim() {
    Global::SetAnimationCounter(0);
    Global::EnableCounterReseting();
}

void PostGameController::UpdateObjective(int value) {
    SetLabel(objective.Get(), value);
    // Must be set before UpdateTotalCash, which shows totalGold. It is recomputed from the base on
    // each tick, so a tick that is left out or repeated does no harm to the sum.
    totalGold = value + totalGoldPre;
    UpdateTotalCash(value);
}

void PostGameController::UpdateHeart(int value) {
    UpdateOrgan(heartShot.Get(), value);
}

void PostGameController::UpdateBrain(int value) {
    UpdateOrgan(brainShot.Get(), value);
}

void PostGameController::UpdateLung(int value) {
    UpdateOrgan(lungShot.Get(), value);
}

void PostGameController::UpdateHead(int value) {
    UpdateOrgan(headShot.Get(), value);
}

void PostGameController::UpdateOrgan(StringLabel* label, int value) {
    SetLabel(label, value);
    totalGold = value + totalGoldPre;
    UpdateTotalCash(value);
}

// The top bar shows the balance ahead of the credit, which comes at the end.
void PostGameController::UpdateTotalCash(int value) {
    // The label takes the page's running total, while the bar adds just this row's value to a base
    // that holds the finished rows. Passing the total to the bar would count those rows twice. The
    // balance itself is not changed here.
    SetLabel(totalRewardMain.Get(), totalGold);
    if (TopBarController* bar = topBarController.Get()) bar->UpdateCash(topBarPreGold + value);
}

void PostGameController::UpdateObjectiveAdditional(int value) {
    SetLabel(objective.Get(), value);
    SetLabel(totalRewardAdditional.Get(), value);
    // The labels count any kind of reward, but only diamonds have a figure in the top bar to move
    // along.
    if (objectiveRewardID != kDiamondRewardID) return;
    totalDiamond = value;
    if (TopBarController* bar = topBarController.Get()) bar->UpdateDiamonds(topBarPreDiamond + value);
}

void PostGameController::AddRowBonus(int bonusAmount, bool gained) {
    // A row that was not earned, or a mission that does not pay gold, must leave the total as it
    // is.
    if (objectiveRewardID != kGoldRewardID || !gained) return;
    totalGold = bonusAmount + totalGoldPre;
    UpdateTotalCash(bonusAmount);
}

void PostGameController::ExpAnimEnded() {
    // Called by name after a short pause, during which expAnimActive stays up and the page still
    // counts as busy.
    Invoke("EndExpAnim", 0.3f);
}

void PostGameController::EndExpAnim() {
    expAnimActive = false;
    TryReportAnimationsCompleted();
}

// The mission controller hears once that the page's animations are over (its
// analytics and the back key to the menu). When the stored experience owes a
// rank-up, the rank-up popup's claim reports it instead, after the popup.
void PostGameController::TryReportAnimationsCompleted() {
    // Both phases call this when they end, and the one that ends last gets through. The flag is
    // set before the rank-up check, so a mission whose report is left to the popup is not reported
    // from here later.
    if (reportedCompleted || animInProgress || expAnimActive) return;
    if (GameStatusHolder::gameStatus != GameStatus::Postgame) return;
    reportedCompleted = true;
    if (ExperienceHelper::IsRankUpOwed()) return;
    if (GameController* controller = GameController::instance.Get())
        controller->PostGameAnimationsCompleted();
}

engine::Routine PostGameController::AnimBonusCash() {
    const PostGameBonuses* bonuses = postGameBonuses.Get();
    if (bonuses == nullptr) co_return;
    // The references are taken before the first wait, since the bonuses object may be gone once
    // the time row has run.
    const engine::Ref<Bonus> timeRow = bonuses->timeBonus;
    const engine::Ref<Bonus> accuracyRow = bonuses->accuracyBonus;
    const engine::Ref<PostGameController> self(this);
    if (Bonus* row = timeRow.Get())
        co_await RunBonusRow(*row, Bonuses::timeBonusActive, &PostGameController::AddTimeBonus);
    if (!self) co_return;
    if (Bonus* row = accuracyRow.Get())
        co_await RunBonusRow(*row, Bonuses::accuracyBonusActive(), &PostGameController::AddAccuracyBonus);
}

engine::Routine PostGameController::RunBonusRow(Bonus& row, bool earned,
                                                void (PostGameController::*callback)(int, bool)) {
    const engine::Ref<PostGameController> self(this);
    // Set before the row starts, so that its first reported amount already reaches the total. The
    // callback gets the row's own running amount, not the sum.
    row.onPercentAnimate = [self, callback](int amount, bool gained) {
        if (PostGameController* page = self.Get()) (page->*callback)(amount, gained);
    };
    // Makes the current total the base for the row: at 340, a time bonus of 150 counts up to 490.
    totalGoldPre = totalGold;
    if (earned) {
        if (SoundManager* sounds = Sounds()) sounds->PlayTopBarChangeSound();
    }
    // Runs for a row that was not earned as well, which then has its own colour and no sound. The
    // row is a reference and must not be used after this wait.
    co_await row.TryAnim(earned, objectiveGoldAmount, GetBonusBGColor(earned));
    if (!self) co_return;
    if (earned) {
        if (SoundManager* sounds = Sounds()) sounds->TopBarChangeSoundEnded();
    }
    totalGoldPre = totalGold;
    // Moves the top bar's base along with the total, so the accuracy row continues where the time
    // row stopped.
    topBarPreGold = GoldBeforeCredit() + totalGold;
}

// Finishes the page in a fixed order: the last count-up, the bonus rows, the items, then the
// closing steps. The page may go away during each wait, hence the check after each one. Skipping
// stays possible until the items are done.
engine::Routine PostGameController::SecondPartAnim() {
    const engine::Ref<PostGameController> self(this);
    // Made before it is awaited: a capturing lambda inside the awaited expression is destroyed twice.
    engine::WaitWhile counting([self] { return self && self->isAnimatingRewards; });
    co_await counting;
    if (!self) co_return;
    if (!isDaily()) co_await AnimBonusCash();
    if (!self) co_return;
    AnimItemReward();
    co_await WaitForItems();
    if (!self) co_return;
    if (QuickButton* skip = skipBtn.Get()) skip->Disable();
    Global::onBackAction.Remove(*this, &PostGameController::SkipAnimation);
    // Must fall before the report at the end, which does nothing while it is up. If the experience
    // bar is still running then, EndExpAnim reports instead.
    animInProgress = false;
    PostAnim();
    LiftSaveLock();
    TryReportAnimationsCompleted();
}

// The daily hunt's items were paid with the result (CreditRewards); the bar
// slides in and counts them up from what was owned before, and the page waits
// for the end of the slide when the bar can slide.
void PostGameController::AnimItemReward() {
    isAnimatingItems = false;
    // Rewards with a smaller id are not items, and other modes have none to show, so the bar is
    // left alone and the wait that follows ends at once.
    if (objectiveRewardID < kFirstItemRewardID || !isDaily()) return;
    const std::optional<int> item = RewardDispatcher::ItemIndex(objectiveRewardID);
    ItemBar* bar = ItemBar::instance.Get();
    if (!item || bar == nullptr) return;
    // A bar that cannot slide sends no end, so the flag is raised only when there is something to
    // wait for. The handler is set before SlideIn so the end cannot be missed.
    if (bar->CanSlide()) {
        isAnimatingItems = true;
        const engine::Ref<PostGameController> self(this);
        bar->itemBarAnimationHelper->onAnimEnded = [self] {
            if (PostGameController* page = self.Get()) page->ItemAnimEnded();
        };
    }
    bar->UpdateStats();
    bar->SlideIn();
    if (objectiveRewardAdditional > 0) bar->IncreaseItemAmount(*item, objectiveRewardAdditional);
}

// Reached from the end of the slide, from the timeout and from a skip, so it may also run when no
// slide was started.
void PostGameController::ItemAnimEnded() {
    isAnimatingItems = false;
    if (ItemBar* bar = ItemBar::instance.Get(); bar != nullptr && bar->itemBarAnimationHelper)
        bar->itemBarAnimationHelper->onAnimEnded = nullptr;
}

// The slide's end, or the bar's own lock timeout when no end comes (a bar cut short).
engine::Routine PostGameController::WaitForItems() {
    const engine::Ref<PostGameController> self(this);
    // Adds up frame time until the flag falls. With no slide under way it returns without waiting
    // a frame, and a page that is gone ends the loop too.
    for (float waited = 0; self && self->isAnimatingItems; waited += engine::Time::deltaTime()) {
        if (waited >= ItemBar::kLockTimeoutSeconds || !ItemBar::instance) {
            ItemAnimEnded();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Pays the amounts FixRewards has settled, and notes them, so that the count-up can work out the
// balances from before. It adds to the balances each time it runs, so it belongs in the set-up
// once per mission and nowhere in the animation or the skip.
void PostGameController::CreditRewards() {
    creditedGold = totalCashWithBonus;
    creditedDiamonds = objectiveRewardID == kDiamondRewardID ? objectiveRewardAdditional : 0;
    // Has to be read before the next line adds to it: the bar starts its fill from this value, and
    // the log takes the difference.
    xpBeforeCredit = PlayerData::prefs().xp;
    ExperienceHelper::CreditExperience(MissionXp());
    ShopController::ChangeGoldBalance(creditedGold, 1, true, true);
    ShopController::ChangeDiamondBalance(creditedDiamonds, true, true);
    // A daily hunt's reward other than diamonds (those come with the totals),
    // whatever its kind, is paid in the same save as the result too.
    if (isDaily() && objectiveRewardID != kDiamondRewardID && objectiveRewardAdditional > 0) {
        RewardDispatcher::Pay(objectiveRewardID, objectiveRewardAdditional,
                              {.throughItemBar = false, .onTopBar = false});
        // If the hunt itself pays gold, creditedGold has to include it, or GoldBeforeCredit would
        // start too high. With 40 from organ shots and 500 from the hunt it becomes 540.
        if (objectiveRewardID == RewardDispatcher::kGold) creditedGold += objectiveRewardAdditional;
    }
    addedItem = true;
    engine::Log(std::string(kLogTag) + "rewards credited: " + std::to_string(creditedGold) + " gold, " +
                std::to_string(creditedDiamonds) + " diamonds, " +
                std::to_string(PlayerData::prefs().xp - xpBeforeCredit) + " experience" + RewardRowsText());
}

// The results page's rows behind the gold credited, for the log.
std::string PostGameController::RewardRowsText() const {
    const int organs = heartCashBonus + brainCashBonus + lungCashBonus + headCashBonus;
    std::string text = " (objective " + std::to_string(objectiveGoldAmount);
    const std::pair<const char*, int> rows[] = {{"head shots", headCashBonus},
                                                {"heart shots", heartCashBonus},
                                                {"brain shots", brainCashBonus},
                                                {"lung shots", lungCashBonus}};
    for (const auto& [name, gold] : rows) {
        if (gold != 0) text += ", " + std::string(name) + " " + std::to_string(gold);
    }
    // The total holds both bonus rows in one sum, so their part is what remains: 565 in all, less
    // 300 objective and 40 organ gold, leaves 225. With both bonuses active the text reads "
    // (objective 300, heart shots 40, time and accuracy bonus 225)".
    const int timed = totalCashWithBonus - objectiveGoldAmount - organs;
    if (Bonuses::timeBonusActive || Bonuses::accuracyBonusActive()) {
        text += std::string(", ") + (Bonuses::timeBonusActive ? "time" : "") +
                (Bonuses::timeBonusActive && Bonuses::accuracyBonusActive() ? " and " : "") +
                (Bonuses::accuracyBonusActive() ? "accuracy" : "") + " bonus " + std::to_string(timed);
    }
    return text + ")";
}

void PostGameController::PostAnim() {
    // Replaces the figures the count-up wrote with those of the record. PostAnimSkipped is the
    // counterpart after a skip.
    if (TopBarController* bar = topBarController.Get()) bar->QuickUpdateTopBar();
    Leaderboards::SendLeaderboards();
    SendSwrveGamePlayEndEvents();
    QuickSave("the results");
}

// The flags go first so that Save runs with them in place. The full count-up and both ways out of
// a skip come through here; a new way to end the page needs it as well.
void PostGameController::LiftSaveLock() {
    PlayerPrefsController::saveLock = false;
    PlayerPrefsController::forceSave = true;
    PlayerData::Save();
}

// A lost mission also gives experience, its own smaller or larger xpFail; without a mission it is
// 0.
int PostGameController::MissionXp() const {
    const GameMissionData* mission = PlayedMission();
    if (mission == nullptr) return 0;
    return GameStatusHolder::levelCompleted ? mission->xpSuccess : mission->xpFail;
}

// ---- skip ----

void PostGameController::SkipAnimation() {
    // Once the rewards are credited, by the second part's end or a skip, a skip has nothing left to do.
    if (animationSkipped || !animInProgress) return;
    // ResetPage clears it for the next mission, so the skip runs once per results page.
    animationSkipped = true;
    // The second part's routine goes with the others, so its credit never comes.
    StopAllRoutines();
    Global::onBackAction.Remove(*this, &PostGameController::SkipAnimation);
    if (QuickButton* skip = skipBtn.Get()) skip->Disable();
    // A tween left running would write its next value over the final figures set below.
    engine::Tween::Stop(gameObject());
    if (AnimationHelper* helper = animHelper.Get()) helper->SetAnimToEnd(kClipName);
    if (PostGameBonuses* bonuses = postGameBonuses.Get()) {
        bonuses->ForceEndValue([this](bool gained) { return GetBonusBGColor(gained); }, objectiveGoldAmount);
    }
    // Only what is shown jumps to the end. The balances got these amounts in CreditRewards, so
    // nothing is paid here.
    totalGold = totalCashWithBonus;
    totalDiamond = objectiveRewardID == kDiamondRewardID ? objectiveRewardAdditional : 0;
    if (ItemBar* bar = ItemBar::instance.Get()) bar->Reset();
    // Takes the slide's handler off as well, since the routine that waited for it has been
    // stopped.
    ItemAnimEnded();
    SetStatsAfterSkip();
    PostAnimSkipped();
    if (addedXp) {
        // The stop ends the bar's animation, and the routines stopped above
        // took a pending end of the experience phase with them: both end here,
        // and the lock the launch set goes, as after the quick experience.
        ExperienceHelper::StopExpAnim();
        addedXp = false;
        ExpAnimEnded();
        LiftSaveLock();
    } else {
        // The skip came before the experience bar was started, so the quick version runs now. It
        // has to start after StopAllRoutines, which would have stopped it with the rest.
        StartRoutine(AddExpQuick());
    }
    animInProgress = false;
    // If the experience phase was already over, this reports at once and a later EndExpAnim finds
    // it done. If not, the report is left to that call.
    TryReportAnimationsCompleted();
}

// Writes the figures the count-ups would have ended on. The gold total includes the bonus rows,
// whose own values ForceEndValue has set.
void PostGameController::SetStatsAfterSkip() {
    SetLabel(totalRewardMain.Get(), totalGold);
    if (objectiveRewardID == kGoldRewardID) {
        SetLabel(objective.Get(), objectiveGoldAmount);
    } else {
        SetLabel(objective.Get(), objectiveRewardAdditional);
        SetLabel(totalRewardAdditional.Get(), objectiveRewardAdditional);
    }
    SetLabel(heartShot.Get(), heartCashBonus);
    SetLabel(brainShot.Get(), brainCashBonus);
    SetLabel(lungShot.Get(), lungCashBonus);
    SetLabel(headShot.Get(), headCashBonus);
}

void PostGameController::PostAnimSkipped() {
    if (TopBarController* bar = topBarController.Get()) bar->RefreshPostGame();
    Leaderboards::SendLeaderboards();
    SendSwrveGamePlayEndEvents();
    Global::SetAnimationCounter(0);
    // Stopping the tween means AnimCompleted never comes, so a counting sound still playing has to
    // be ended here.
    if (SoundManager* sounds = Sounds()) sounds->TopBarChangeSoundForceEnd();
    QuickSave("the results");
}

engine::Routine PostGameController::AddExpQuick() {
    // Raised before the bar starts, because the wait below ends as soon as it is down.
    expAnimActive = true;
    addedXp = true;
    const engine::Ref<PostGameController> self(this);
    const bool reports = ExperienceHelper::ShowExperienceQuick(nullptr, [self] {
        if (PostGameController* page = self.Get()) page->ExpAnimEnded();
    });
    if (!reports) ExpAnimEnded();
    // Made before it is awaited: a capturing lambda inside the awaited expression is destroyed twice.
    engine::WaitWhile experience([self] { return self && self->expAnimActive; });
    co_await experience;
    if (!self) co_return;
    // Comes only after the experience phase has ended, including the short pause in ExpAnimEnded.
    LiftSaveLock();
    Invoke("EndAnim", 0.2f);
}

// ---- leaving the page ----

void PostGameController::TryGoToMenu() {
    // Three kinds of animation can hold the page: its own count-up, the ones in the global
    // counter, and those of popups.
    if (animInProgress || Global::animationCounter() > 0 || PopupHelper::popupAnimationCounter() > 0) return;
    if (GameStatusHolder::gameStatus != GameStatus::Postgame) return;
    if (SoundManager* sounds = Sounds()) sounds->PlayMenuMusic();
    StartRoutine(GoToMenuC());
}

engine::Routine PostGameController::GoToMenuC() {
    // Raised for the length of the wait, so a second press meets a counter above zero in
    // TryGoToMenu and does not start another exit. It is lowered again just before the menu is
    // opened.
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    QuorrelAppRater::Show("show_apprater_1");
    co_await engine::WaitRealSeconds(0.1f);
    // This lambda captures nothing, so it can stand inside the awaited expression, unlike the ones
    // above that are made beforehand. Without a popup helper there is nothing to wait for.
    co_await engine::WaitWhile([] {
        const PopupHelper* popups = PopupHelper::_instance.Get();
        return popups != nullptr && popups->blendActive;
    });
    Global::DecreaseAnimationCounter();
    if (GameController* controller = GameController::instance.Get()) controller->GoToMenu();
    SoundMixerGroup::Reset.Fire();
}

void PostGameController::TryRestart() {
    // Stricter than the way to the menu, as CanProceed also waits for the experience phase to end.
    if (Global::animationCounter() >= 1 || !CanProceed()) return;
    SoundMixerGroup::Reset.Fire();
    if (Weapon* weapon = Weapon::instance.Get()) weapon->Reset();
    // The mission controller's restart raises GameController::RestartGame itself: once is enough
    // (every listener, the enemies' own restart among them, ran twice).
    if (GameController* controller = GameController::instance.Get()) controller->Restart();
    if (SoundManager* sounds = Sounds()) sounds->FadeMusicMenu();
    if (SoundInGameManager* ambient = SoundInGameManager::instance.Get()) ambient->Reset();
}

// ---- helpers ----

void PostGameController::SetLabel(StringLabel* label, int value) {
    if (label != nullptr) label->UpdateText(Currency(value));
}

void PostGameController::SetIcon(engine::SpriteRenderer* icon, int rewardID) {
    // The sprite's name is built from the id: reward 3 looks for "item_icon_3".
    if (icon != nullptr) icon->SetSprite(SpriteManager::GetSprite("item_icon_" + std::to_string(rewardID)));
}

// Empties the static pointer when the game's statics are reset, so that it does not outlast the
// page it was set by.
static const StaticReset kReset{"PostGameController", [] { PostGameController::instance.Reset(); }};
