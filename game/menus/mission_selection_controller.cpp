/*
 * Draws one random prey and one random hunter freelance mission per tier, and drives the map page:
 * the tier shown, the mode chosen, the mission and boss buttons' statuses, paging and the
 * tutorial's reactions. State lives in static members, in PlayerData and in one file-local array
 * of five mode buttons. Init must run first, because OnPageActivated and RefreshText return at
 * once until it has. Activation and both paging directions go through ShowTier, which either puts
 * up the coming-soon state or finds the current boss and level, passes them to MissionPageStats
 * and selects the active mode again. Pausing or quitting the app asks for the daily-hunt
 * notification.
 */
#include "game/menus/mission_selection_controller.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/core/list_extensions.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/fx/sound_manager.h"
#include "game/menus/map_bg.h"
#include "game/menus/map_pagination_handler.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/page_changed_helper.h"
#include "game/mission/daily_hunt_timer_updater.h"
#include "game/mission/freelance_draw.h"
#include "game/mission/game_mission_data.h"
#include "game/services/notification_main.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"

static const StaticReset kReset{"MissionSelectionController",
                                &MissionSelectionController::ResetTutorialForTesting};

namespace {

constexpr int kTiers = PrefsContainer::kMaps;
constexpr int kPreyRowsPerTier = 18;
constexpr int kHunterRowsPerTier = 21;

// What differs between the prey and the hunter draw.
template <class Row>
struct FreelanceDraw {
    // The members from here on that are references point straight into GameDataHolder and
    // PlayerData. A const FreelanceDraw therefore still lets DrawTier write the played list, the
    // latest id and the pick.
    const ContentDictionary<int, Row>& rows;
    int rowsPerTier;
    freelance_draw::PlayedLists& played;
    std::array<int, kTiers>& latestRandomed;
    PlayerData::FreelancePicks& picks;
    MissionModes mode;
};

// Each tier owns a fixed block of ids: with 18 prey rows per tier, tier 2 covers ids 19 to 36, and
// with 21 hunter rows it covers 22 to 42. The row tables must keep this numbering, or a tier would
// draw another tier's missions.
template <class Row>
[[nodiscard]] std::vector<int> Candidates(const FreelanceDraw<Row>& draw, int tier) {
    std::vector<int> candidates;
    // The tier's ids in increasing order; an id without a row is not drawn.
    for (int id = draw.rowsPerTier * (tier - 1) + 1; id <= draw.rowsPerTier * tier; ++id) {
        const Row* row = draw.rows.Find(id);
        if (row != nullptr && row->CanRandom(tier)) candidates.push_back(id);
    }
    return candidates;
}

// Fills the tier's slot only when it is empty, so a repeated call keeps the mission already
// offered. A redraw needs the slot cleared first, as RandomPrey and RandomHunter do. A tier
// outside 1 to kTiers is ignored, which also keeps the index tier - 1 inside the arrays.
template <class Row>
void DrawTier(const FreelanceDraw<Row>& draw, int tier) {
    if (tier < 1 || tier > kTiers) return;
    const auto index = static_cast<std::size_t>(tier - 1);
    if (draw.picks[index]) return;
    std::vector<int> candidates = Candidates(draw, tier);
    // An empty first search need not mean that the tier has no missions, since the played list
    // also excludes rows. The list is replaced by an empty one and the search runs a second time.
    if (candidates.empty()) {
        // Every row of the cycle was played: a new cycle starts (the row drawn last still waits a turn).
        freelance_draw::PlayedEntry(draw.played, tier).emplace();
        candidates = Candidates(draw, tier);
    }
    // The second search can be empty too. The slot then stays null, so code that reads the picks
    // has to allow for a tier without a mission.
    if (candidates.empty()) return;  // the tier keeps none
    const int id = ListExtensions::PopRandom(candidates);
    // Candidates passed CanRandom, which put a list in place of a missing one.
    freelance_draw::PlayedEntry(draw.played, tier)->push_back(id);
    // The id is kept apart from the played list, which a new cycle empties, so the last draw is
    // still known after that.
    draw.latestRandomed[index] = id;
    draw.picks[index] = std::make_shared<GameMissionData>(draw.rows[id], draw.mode);
}

[[nodiscard]] FreelanceDraw<FreelancePrey> PreyDraw() {
    return {GameDataHolder::freelancePreyMissions,
            kPreyRowsPerTier,
            PlayerData::prefs().freelancePreyPlayedMissions,
            PlayerData::latestRandomedFreelancePrey,
            PlayerData::freelancePreyMapsRandom,
            MissionModes::FreelancePrey};
}

[[nodiscard]] FreelanceDraw<FreelanceHunter> HunterDraw() {
    return {GameDataHolder::freelanceHunterMissions,
            kHunterRowsPerTier,
            PlayerData::prefs().freelanceHunterPlayedMissions,
            PlayerData::latestRandomedFreelanceHunter,
            PlayerData::freelanceHunterMapsRandom,
            MissionModes::FreelanceHunter};
}

}  // namespace

void MissionSelectionController::RandomFreelancePreyInTier(int tier) {
    DrawTier(PreyDraw(), tier);
}

void MissionSelectionController::RandomFreelanceHunterInTier(int tier) {
    DrawTier(HunterDraw(), tier);
}

// Clears each slot just before drawing it, because DrawTier leaves a filled slot alone. Played
// lists are kept here, so the new draws continue the current cycle.
void MissionSelectionController::RandomPrey() {
    for (int tier = 1; tier <= kTiers; ++tier) {
        PlayerData::freelancePreyMapsRandom[static_cast<std::size_t>(tier - 1)] = nullptr;
        RandomFreelancePreyInTier(tier);
    }
}

void MissionSelectionController::RandomHunter() {
    for (int tier = 1; tier <= kTiers; ++tier) {
        PlayerData::freelanceHunterMapsRandom[static_cast<std::size_t>(tier - 1)] = nullptr;
        RandomFreelanceHunterInTier(tier);
    }
}

// The played lists are cleared before the draws, so every tier starts a new cycle and the ids
// drawn here are the first entries in it. The save comes last and so covers the lists of both
// kinds.
void MissionSelectionController::RandomFreelanceMission() {
    PlayerData::prefs().ClearPlayedFreelance();
    RandomPrey();
    RandomHunter();
    PlayerData::Save();
}

// ---- the page ----

namespace {

constexpr int kHighestStoredMap = 11;
constexpr std::string_view kComingSoonTextId = "mapName_comingSoon";
constexpr float kChosenDelaySeconds = 0.3f;  // the wanted mode was chosen
constexpr float kOtherDelaySeconds = 0.4f;   // another mode was chosen
constexpr std::string_view kLogTag = "[MissionSelection] ";
constexpr std::string_view kNewTierHintText = "tutorial_24";

// Button indexes this array with the mode's numeric value, so the order here must match the order
// of the MissionModes values.
std::array<MissionModeHandler, 5> MakeButtons() {
    return {MissionModeHandler(MissionModes::Mission), MissionModeHandler(MissionModes::Boss),
            MissionModeHandler(MissionModes::FreelancePrey),
            MissionModeHandler(MissionModes::FreelanceHunter),
            MissionModeHandler(MissionModes::DailyHunting)};
}

// The array is built on the first call, so it does not depend on the order in which static objects
// of different source files are constructed. ResetButtons assigns into the same array, so a
// reference to a button stays valid and then sees the fresh state.
std::array<MissionModeHandler, 5>& Buttons() {
    static std::array<MissionModeHandler, 5> buttons = MakeButtons();
    return buttons;
}

// The steps each mode's button leads the main tutorial through, and the step
// after which its menu button unlocks (the one before the mode's choice). The
// main contracts' choice comes a moment after the Map page opens, and the
// page takes each button's lock as it opens: theirs unlocks with the gun
// bought, the step before the way to the Map page.
struct TutorialModeRow {
    MissionModes mode;
    TutorialStep playStep;
    std::string_view event;
    TutorialStep unlockStep;
};
// The Mission row describes the first main contract only. The second one has no row:
// Set2ndMissionTutorial and the Mission branches of DesiredTutModeMove deal with it.
constexpr std::array<TutorialModeRow, 5> kTutorialModes{{
    {MissionModes::Mission, TutorialStep::PlayMainContract, "tutorial.menu.step18_main_contracts_choose_tap",
     TutorialStep::BuyFirstGun},
    {MissionModes::Boss, TutorialStep::PlayBossMode, "tutorial.gameplay_gamemodes.step34_boss_play_tap",
     TutorialStep::Play2ndMainContract},
    {MissionModes::FreelancePrey, TutorialStep::PlayFreelance1Mode,
     "tutorial.gameplay_gamemodes.step23_prey_hunting_choose_tap", TutorialStep::CompletedMainContract},
    {MissionModes::FreelanceHunter, TutorialStep::PlayFreelance2Mode,
     "tutorial.gameplay_gamemodes.step29_predator_hunting_play_tap", TutorialStep::CompletedFreelance1},
    {MissionModes::DailyHunting, TutorialStep::PlayDailyHuntMode,
     "tutorial.gameplay_gamemodes.step39_daily_play_tap", TutorialStep::MainTutorialFinished},
}};

// Relies on each choose step's value being exactly 10 below its play step, so a play step of value
// 160 would give 150. Renumbering the TutorialStep values must keep that distance for each mode in
// the table.
[[nodiscard]] TutorialStep ChooseStepOf(TutorialStep playStep) noexcept {
    return static_cast<TutorialStep>(static_cast<int>(playStep) - 10);
}

// Step s is done once the main step has moved past it.
[[nodiscard]] bool DoneAt(TutorialStep current, TutorialStep s) noexcept {
    return static_cast<int>(current) > static_cast<int>(s);
}

// Runs as a listener of notier6, which ShowTier fires for a tier with missions. It takes back what
// FixTier6 did to the buttons on a coming-soon tier.
void NoFixTier6All() {
    MissionSelectionController::plugTier6Shown = false;
    for (MissionModeHandler& button : Buttons()) button.NoFixTier6();
}

}  // namespace

MissionModeHandler& MissionSelectionController::Button(MissionModes mode) {
    const auto index = static_cast<std::size_t>(mode);
    // None has no button; a bug in the caller.
    return Buttons().at(std::min<std::size_t>(index, Buttons().size() - 1));
}

// The Mission button takes its steps from the static members and not from the table, because
// Set2ndMissionTutorial may have moved them on to the second contract. Taking them from the table
// would send the tutorial back to the first contract with every new menu scene.
void MissionSelectionController::ResetButtons() {
    Buttons() = MakeButtons();
    Button(MissionModes::Mission).playModeStep = mainContractPlayStep;
    Button(MissionModes::Mission).chooseStep = mainContractChooseStep;
    for (const TutorialModeRow& row : kTutorialModes) {
        Button(row.mode).unlockStep = row.unlockStep;
        if (row.mode == MissionModes::Mission) continue;
        Button(row.mode).playModeStep = row.playStep;
        Button(row.mode).chooseStep = ChooseStepOf(row.playStep);
    }
}

// A mode without a row, such as None, gives NotStarted. For Boss the result is
// Play2ndMainContract.
TutorialStep MissionSelectionController::UnlockStepOf(MissionModes mode) noexcept {
    for (const TutorialModeRow& row : kTutorialModes) {
        if (row.mode == mode) return row.unlockStep;
    }
    return TutorialStep::NotStarted;
}

// Writes both the static members and the live button: the button so that the change counts at
// once, the members so that it outlasts the next ResetButtons.
void MissionSelectionController::Set2ndMissionTutorial() {
    mainContractChooseStep = TutorialStep::Choose2ndMainContract;
    mainContractPlayStep = TutorialStep::Play2ndMainContract;
    Button(MissionModes::Mission).chooseStep = mainContractChooseStep;
    Button(MissionModes::Mission).playModeStep = mainContractPlayStep;
}

// Leaves dailyHuntTimeLocked as it is; EndDailyHuntLock is the call that clears the time lock as
// well. In the same way LockDailyHunt does not touch dailyHuntAvailable, so the two flags can both
// be true.
void MissionSelectionController::UnlockDailyHunt() {
    dailyHuntAvailable = true;
    MissionPageStats::UnlockDailyHunt(selectedMap);
}

void MissionSelectionController::LockDailyHunt() {
    dailyHuntTimeLocked = true;
    MissionPageStats::LockDailyHunt();
}

void MissionSelectionController::EndDailyHuntLock() {
    dailyHuntTimeLocked = false;
    dailyHuntAvailable = true;
    MissionPageStats::EndDailyHunt();
}

void MissionSelectionController::StopIconShining() noexcept {
    for (MissionModeHandler& button : Buttons()) button.StopShine();
}

void MissionSelectionController::Init() {
    // Every menu scene starts with fresh buttons; the tier and the mode stay from the last scene.
    ResetButtons();
    missionCompleted = false;
    selectedMission = nullptr;
    SetSelectedMap(PlayerData::latestPlayedTier);
    // Removing before adding keeps a single registration although Init runs for every menu scene.
    // Without it NoFixTier6All would run once more per scene visited.
    notier6.Remove(&NoFixTier6All);
    notier6.Add(&NoFixTier6All);
    if (auto handler = paginationHandler.Get()) handler->Init(selectedMap);
    initialized = true;
}

void MissionSelectionController::OnPageActivated() {
    if (!initialized) return;
    // The lower of the two tiers wins, so a last played tier of 4 with a latest tier of 3 opens
    // the page on 3.
    SetSelectedMap(std::min(PlayerData::latestTier(), PlayerData::latestPlayedTier));
    if (!TutorialManager::IsMainDone()) {
        selectedMap = 1;
        PlayerData::activeMode = MissionModes::None;
        SetPlayButtonEnabled(false);
        StopIconShining();
    }
    // The hint belongs to the time between two tutorial events: a new map has been unlocked, but
    // the hint for it has not been completed. EndNewTierHint completes the second event, so later
    // activations no longer show it.
    newTierHintShown = !TutorialManager::IsAllDone() &&
                       TutorialManager::IsEventCompleted(TutorialEvent::UnlockedNewMap) &&
                       !TutorialManager::IsEventCompleted(TutorialEvent::CompletedNewMapTut);
    // The main tutorial leaves the mode at None, and this gives the player a default once it is
    // done. It has to come before ShowTier, which selects a button only for a mode other than
    // None.
    if (TutorialManager::IsMainDone() && PlayerData::activeMode == MissionModes::None)
        PlayerData::activeMode = MissionModes::Mission;
    ShowTier();
    if (auto handler = paginationHandler.Get())
        handler->ShowMapNameAndPagination(*MapNameData(selectedMap), selectedMap);
    InitPaginationButtons();
    if (newTierHintShown) ShowNewTierHint();
    SwrveEventsController::SendEvent("navigation.map" + std::to_string(selectedMap));
    // Their fades re-arm them; an arrow at its end was greyed just above and stays so.
    if (PaginationButton* next = nextBtn.Get(); next != nullptr && selectedMap < kPageTiers)
        next->SetGrayscale(false);
    if (PaginationButton* previous = prevBtn.Get(); previous != nullptr && selectedMap > 1)
        previous->SetGrayscale(false);
}

// Greys an arrow that has nowhere to lead: the previous one on tier 1, the next one from
// kPageTiers upwards. An arrow that is already grey is skipped.
void MissionSelectionController::InitPaginationButtons() {
    const auto grey = [](PaginationButton* arrow) {
        if (arrow == nullptr || arrow->isGray()) return;
        arrow->SetIsGray(true);
        arrow->SetGrayscale(1.0f);
    };
    if (selectedMap <= 1) grey(prevBtn.Get());
    if (selectedMap >= kPageTiers) grey(nextBtn.Get());
}

// The wish is stored even when the page has no play button yet. ChangeState runs only on a real
// change, so repeated calls with the same value do nothing to the button. The type needs its
// leading :: because the member function Button hides the class of that name here.
void MissionSelectionController::SetPlayButtonEnabled(bool enabled) {
    playButtonEnabled = enabled;
    ::Button* play = playBtn.Get();
    BasicButton* script = play != nullptr ? play->script.Get() : nullptr;
    if (script != nullptr && script->btnEnabled != enabled) script->ChangeState(enabled);
}

// The hint points along the next arrow, which shines until it is tapped.
void MissionSelectionController::ShowNewTierHint() {
    TutorialElementsHolder* holder = TutorialElementsHolder::Instance();
    if (holder == nullptr) return;
    ArrowAnimator::ArrowSetup arrow(ArrowAnimator::Direction::Right, 1, 0.1f, true, 0.2f);
    arrow.animType = ArrowAnimator::ArrowAnimType::Oscilate;
    arrow.animTime = 2;
    if (const TutorialElement* first = holder->GetElement(0)) arrow.targetTR = first->arrowMaxRight;
    holder->SetElement(2, kNewTierHintText, true, UIFloatingElement::UIFloatSide::Right,
                       UIFloatingElement::UIFloatType::Relative, 0, Global::MenuPages::Map,
                       "TutorialSlideInLeft", "TutorialSlideOutRight", arrow, 0, 0);
    if (PaginationButton* next = nextBtn.Get()) {
        if (Pulse* shine = next->pulse.Get()) shine->SetEnabled(true);
    }
    engine::Log(std::string(kLogTag) + "new-tier hint \"" + std::string(kNewTierHintText) + "\" shown");
}

void MissionSelectionController::EndNewTierHint() {
    // The event carries the current counter value, so it is sent before Deregister ends the
    // counting.
    SwrveEventsController::SendEventOnce(
        "tutorial.triggered.map2_unlocked.arrow_tap",
        {{"actionsCounterSinceTriggered",
          std::to_string(
              SwrveEventsController::Get(SwrveEventsController::Counter::actionsCounterSinceTriggered))}});
    // The hint is done: its page changes are no longer counted.
    PageChangedHelper::Deregister("actionsCounterSinceTriggered");
    TutorialManager::TutorialEventCompleted(TutorialEvent::CompletedNewMapTut);
    newTierHintShown = false;
    if (TutorialElementsHolder::isUsed()) TutorialElementsHolder::Instance()->HideCurrentElement();
    if (PaginationButton* next = nextBtn.Get()) {
        if (Pulse* shine = next->pulse.Get()) {
            shine->SetEnabled(false);
            shine->StopAnimation();
        }
    }
    engine::Log(std::string(kLogTag) + "new-tier hint done");
}

// Fetches the texts of the tier already shown without choosing a tier or mode again. The bars are
// refreshed on a coming-soon tier too, while the mission panel is left alone there.
void MissionSelectionController::RefreshText() {
    if (!initialized) return;
    if (!IsComingSoon(selectedMap))
        MissionPageStats::UpdateMissionInfo(selectedLevelID, selectedBossID, selectedMap);
    MissionPageStats::UpdateBars(selectedLevelID, selectedBossID);
    if (auto handler = paginationHandler.Get()) {
        handler->UpdateMapName(*MapNameData(selectedMap));
        handler->ChangeMapName();
    }
}

void MissionSelectionController::AnimateMapName() {
    if (auto handler = paginationHandler.Get())
        handler->MapChangeAnimation(*MapNameData(selectedMap), "", selectedMap, "ChangePagination");
}

// Keeps the tier between 1 and 11: 0 becomes 1 and 14 becomes 11. The range is wider than the
// tiers that have missions, so code that indexes by tier must narrow it again, as FindMission
// does.
void MissionSelectionController::SetSelectedMap(int value) noexcept {
    selectedMap = std::clamp(value, 1, kHighestStoredMap);
}

// Returns false and changes nothing while CheckAnimCnt refuses or on the last page. Otherwise the
// tier changes first, because the arrows, ShowTier and the cross-fade all work from the new value.
bool MissionSelectionController::NextMap() {
    if (!Global::CheckAnimCnt() || selectedMap >= kPageTiers) return false;
    SetSelectedMap(selectedMap + 1);
    SwrveEventsController::SendEvent("navigation.map" + std::to_string(selectedMap));
    PaginationButton* next = nextBtn.Get();
    if (next != nullptr && selectedMap == kPageTiers && !next->isGray()) {
        next->SetIsGray(true);
        next->SetGrayscale(true);
    }
    if (PaginationButton* previous = prevBtn.Get(); previous != nullptr && previous->isGray())
        previous->SetGrayscale(false);  // usable when its fade ends
    if (newTierHintShown) EndNewTierHint();
    ShowTier();
    MapBG* pictures = mapBGManager.Get();
    // Picture indices start at 0 and selectedMap has already moved on. Going from tier 2 to tier 3
    // fades from picture 1 to picture 2.
    AfterPaging(pictures != nullptr ? pictures->FadeBeetweenNext(selectedMap - 2, selectedMap - 1, 0)
                                    : engine::Routine{});
    return true;
}

bool MissionSelectionController::PreviousMap() {
    if (!Global::CheckAnimCnt() || selectedMap < 2) return false;
    // A stored tier above the sixth page pages back to the last tier with missions.
    const int from = std::min(selectedMap, kPageTiers);
    SetSelectedMap(from - 1);
    SwrveEventsController::SendEvent("navigation.map" + std::to_string(selectedMap));
    PaginationButton* previous = prevBtn.Get();
    if (previous != nullptr && selectedMap == 1 && !previous->isGray()) {
        previous->SetIsGray(true);
        previous->SetGrayscale(true);
    }
    if (PaginationButton* next = nextBtn.Get(); next != nullptr && next->isGray()) next->SetGrayscale(false);
    ShowTier();
    MapBG* pictures = mapBGManager.Get();
    // The old picture comes from the capped tier, not from the stored one. With six pages, a
    // stored tier of 9 gives a from of 6, so tier 5 opens and the fade goes from picture 5 to
    // picture 4.
    AfterPaging(pictures != nullptr ? pictures->FadeBeetweenPrev(from - 1, selectedMap - 1, 0)
                                    : engine::Routine{});
    return true;
}

// The page counter holds one more count while the picture's cross-fade starts.
void MissionSelectionController::AfterPaging(engine::Routine crossFade) {
    if (PlayerData::LastUnlockedMap() < selectedMap) {
        if (DailyHuntTimerUpdater* countdown = DailyHuntTimerUpdater::Instance.Get()) countdown->HideTimer();
    }
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    // The routine is empty when there is no map background. The name animation, the sound and the
    // counter's release still follow.
    if (crossFade) RoutineManager::LaunchRoutine(std::move(crossFade));
    AnimateMapName();
    SoundManager::PlayChangeMap();
    Global::DecreaseAnimationCounter();
    engine::Log(std::string(kLogTag) + "tier " + std::to_string(selectedMap) + " shown: \"" +
                MapName(selectedMap) + "\"");
}

// Text ids count from 0, so tier 3 reads "mapName_2". A tier whose text is missing falls back to
// the coming-soon name.
std::string MissionSelectionController::MapName(int tier) {
    if (!IsComingSoon(tier)) {
        const std::string id = "mapName_" + std::to_string(tier - 1);
        if (StringManager::GetData(id)) return StringManager::Get(id);
    }
    return StringManager::Get(kComingSoonTextId);
}

// Both paging directions and a language change share this fallback.
std::shared_ptr<StringData> MissionSelectionController::MapNameData(int tier) {
    if (!IsComingSoon(tier)) {
        if (auto data = StringManager::GetData("mapName_" + std::to_string(tier - 1))) return data;
    }
    return StringManager::GetData(kComingSoonTextId);
}

// The statuses and the mission info are set before SelectMode runs, so the button is selected with
// the new tier's state. The coming-soon branch returns early and fires tier6 in place of notier6,
// so exactly one of the two events follows each call.
void MissionSelectionController::ShowTier() {
    if (IsComingSoon(selectedMap)) {
        SetModeUnavailable();
        SetPlayButtonEnabled(false);
        StopIconShining();
        for (MissionModeHandler& button : Buttons()) button.FixTier6();
        tier6.Fire();
        return;
    }
    FindBoss();
    FindMission();
    MissionPageStats::UpdateMissionInfo(selectedLevelID, selectedBossID, selectedMap);
    if (!TutorialManager::IsMainDone()) SetPlayButtonEnabled(false);
    // None has to be skipped, because Button limits its index and would otherwise hand back one of
    // the real buttons.
    if (PlayerData::activeMode != MissionModes::None) (void)Button(PlayerData::activeMode).SelectMode();
    notier6.Fire();
}

// Boss ids run on across the tiers. With 5 bosses per tier, for example, tier 2 owns 6 to 10: a
// current boss of 5 leaves it locked, 6 to 10 make it available and 11 shows it completed. The
// tutorial's lock comes before all of these.
MissionModeStatus MissionSelectionController::BossStatus(int bossID, int tier, bool tutorialLocked) noexcept {
    if (tutorialLocked) return MissionModeStatus::TutorialLocked;
    if (bossID <= kBossesPerTier * (tier - 1)) return MissionModeStatus::Locked;
    if (bossID > kBossesPerTier * tier) return MissionModeStatus::Completed;
    return MissionModeStatus::Available;
}

// Level ids run on across the tiers as boss ids do, but the opening of a tier depends on the boss.
// Completion is tested first, so a tier whose levels are all behind the player is completed
// whatever the boss id says.
MissionModeStatus MissionSelectionController::MissionStatus(int levelID, int bossID, int tier,
                                                            bool tutorialLocked) noexcept {
    if (tutorialLocked) return MissionModeStatus::TutorialLocked;
    if (levelID > kMissionsPerTier * tier) return MissionModeStatus::Completed;
    // The tier opens with its first boss.
    if (bossID > kBossesPerTier * (tier - 1)) return MissionModeStatus::Available;
    return MissionModeStatus::Locked;
}

void MissionSelectionController::FindBoss() {
    selectedBossID = PlayerData::GetLastBossUnlocked();
    MissionModeHandler& button = Button(MissionModes::Boss);
    button.SetMissionStatus(BossStatus(selectedBossID, selectedMap, button.IsTutorialLocked()));
}

void MissionSelectionController::FindMission() {
    // The boss is read again because MissionStatus needs it to tell whether the tier is open, and
    // ChangeMode may call this method without FindBoss.
    selectedBossID = PlayerData::GetLastBossUnlocked();
    const int tier = std::clamp(selectedMap, 1, kMissionTiers);
    // The stored progress counts within one tier, and the offset turns it into a level id that
    // runs across all tiers. With 10 missions per tier, progress 4 in tier 3 would give level 24.
    selectedLevelID = PlayerData::GetLastMissionsUnlocked(tier - 1) + kMissionsPerTier * (tier - 1);
    MissionModeHandler& button = Button(MissionModes::Mission);
    button.SetMissionStatus(MissionStatus(selectedLevelID, selectedBossID, tier, button.IsTutorialLocked()));
}

// The mode is stored first, so everything called below already finds the new one in PlayerData.
void MissionSelectionController::ChangeMode(MissionModes mode) {
    PlayerData::activeMode = mode;
    if (!TutorialManager::IsAllDone()) CheckDesiredTutMode(mode);
    if (mode == MissionModes::Mission) FindMission();
    if (mode == MissionModes::Boss) FindBoss();
    if (!IsComingSoon(selectedMap))
        MissionPageStats::UpdateMissionInfo(selectedLevelID, selectedBossID, selectedMap);
}

// Works out the tutorial's reaction to a tapped mode from its arguments alone; nullopt means the
// tutorial stays where it is. If Boss is wanted and chosen before its play step is done, the move
// names PlayBossMode twice after 0.3 seconds. If another mode is chosen, it pairs PlayBossMode
// with its choose step after 0.4 seconds, unless that choose step is already current.
std::optional<MissionSelectionController::TutorialMove> MissionSelectionController::DesiredTutModeMove(
    MissionModes wanted, MissionModes chosen, TutorialStep current, bool mainDone) {
    const auto row = std::find_if(kTutorialModes.begin(), kTutorialModes.end(),
                                  [wanted](const TutorialModeRow& r) { return r.mode == wanted; });
    if (row == kTutorialModes.end()) return std::nullopt;
    const TutorialStep play = row->playStep;
    const TutorialStep choose = ChooseStepOf(play);
    // The second main contract counts only once the second freelance step is behind the player.
    // Until then a Mission choice past the first contract causes no move.
    const bool second = DoneAt(current, TutorialStep::CompletedFreelance2);
    if (!mainDone && chosen == wanted) {
        if (wanted == MissionModes::Mission && DoneAt(current, play)) {
            if (DoneAt(current, TutorialStep::Play2ndMainContract) || !second) return std::nullopt;
            return TutorialMove{TutorialStep::Play2ndMainContract,
                                TutorialStep::Play2ndMainContract,
                                kChosenDelaySeconds,
                                {}};
        }
        if (DoneAt(current, play)) return std::nullopt;
        return TutorialMove{play, play, kChosenDelaySeconds, row->event};
    }
    if (wanted == MissionModes::Mission) {
        const int step = static_cast<int>(current);
        if (current == TutorialStep::ChooseMainContractMode || step > 148) {
            // The player is already being asked to choose the second contract, so asking again
            // would only repeat the step.
            if (current == TutorialStep::Choose2ndMainContract || !second) return std::nullopt;
            return TutorialMove{TutorialStep::Play2ndMainContract,
                                TutorialStep::Choose2ndMainContract,
                                kOtherDelaySeconds,
                                {}};
        }
        return TutorialMove{play, choose, kOtherDelaySeconds, row->event};
    }
    if (current == choose) return std::nullopt;
    return TutorialMove{play, choose, kOtherDelaySeconds, row->event};
}

void MissionSelectionController::CheckDesiredTutMode(MissionModes mode) {
    MenuTutorialController* tutorial = MenuTutorialController::Instance();
    const std::optional<TutorialMove> move =
        DesiredTutModeMove(tutorial->desiredMode, mode, TutorialManager::step, TutorialManager::IsMainDone());
    if (!move) return;
    if (TutorialElementsHolder::isUsed()) TutorialElementsHolder::Instance()->HideElement(0);
    // The moves for the second main contract carry an empty event name, so nothing is sent for
    // them.
    if (!move->event.empty()) SwrveEventsController::SendEventOnce(move->event);
    // The steps are copied out because the lambda runs after the delay, when the local move no
    // longer exists.
    const TutorialStep trigger = move->triggerStep;
    const TutorialStep next = move->nextStep;
    RoutineManager::RunDelayed(move->delaySeconds, [trigger, next] {
        RoutineManager::LaunchRoutine(MenuTutorialController::DoStep(trigger, next, false));
    });
}

void MissionSelectionController::SetModeUnavailable() noexcept {
    missionCompleted = true;
    MissionPageStats::ClearPanel();
}

void MissionSelectionController::SetupNotif() {
    // Each handler is removed before it is added, so calling SetupNotif again does not make one
    // pause or quit run it twice.
    AppStateEventDispatcher::WillPause.Remove(&MissionSelectionController::GameLoseFocus);
    AppStateEventDispatcher::WillPause.Add(&MissionSelectionController::GameLoseFocus);
    AppStateEventDispatcher::WillQuit.Remove(&MissionSelectionController::SetNotification);
    AppStateEventDispatcher::WillQuit.Add(&MissionSelectionController::SetNotification);
}

void MissionSelectionController::GameLoseFocus() {
    SetNotification();
}

// Does nothing unless the record shows the daily hunt locked with lock reason 1 and holds an
// unlock date that can be parsed. A missing, empty or malformed date ends the call quietly, so no
// notification is created with a wrong time.
void MissionSelectionController::SetNotification() {
    const PrefsContainer& record = PlayerData::prefs();
    if (record.dailyHuntLocked != 1 || record.dailyHuntLockReason != 1) return;
    if (!record.dailyHuntUnlockDate || record.dailyHuntUnlockDate->empty()) return;
    const std::optional<engine::DateTime> unlock = StoredDate::Parse(*record.dailyHuntUnlockDate);
    if (!unlock) return;
    if (NotificationMain* notifications = NotificationMain::Instance.Get())
        notifications->CreateNotification(*unlock, StringManager::Get("notificationTitle_daily"),
                                          StringManager::Get("notificationDesc_daily"),
                                          kDailyHuntNotificationID);
}
