#pragma once
// The controller of the menu's map page: the tier shown (1 to 5, and a sixth,
// coming-soon page), paging between tiers, the main mission and boss the
// page offers, the mode chosen and the mission the play button would start.
// It also draws the freelance missions each tier offers: a tier's prey and
// hunter missions are drawn from its available rows, each row once per
// cycle, and the pick is kept in PlayerData until the tier is drawn again.
// The draws themselves never save.
//
// The menu scene is built anew after every mission; the page state here is
// class-wide and outlives it, `Init` runs once per scene.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"
#include "game/menus/damage_checker.h"
#include "game/menus/mission_mode_handler.h"
#include "game/menus/mission_mode_status.h"
#include "game/mission/mission_modes.h"
#include "game/ui/tutorial/tutorial_steps.h"

class Button;
class GameMissionData;
class MapBG;
class MapPaginationHandler;
class PaginationButton;
class StringData;
class StringIconLabel;

class MissionSelectionController final {
public:  // the main-contract mode button's tutorial steps
    // After the two freelance missions the button leads the second main contract.
    static void Set2ndMissionTutorial();
    static void ResetTutorialForTesting() noexcept {
        mainContractChooseStep = TutorialStep::ChooseMainContractMode;
        mainContractPlayStep = TutorialStep::PlayMainContract;
    }
    static inline TutorialStep mainContractChooseStep = TutorialStep::ChooseMainContractMode;
    static inline TutorialStep mainContractPlayStep = TutorialStep::PlayMainContract;

public:  // freelance draws
    // Draws the tier's prey mission when the tier has none yet: an available
    // row not played in the tier's cycle and not the row drawn last. When no
    // row is left the cycle starts over; when still none, the tier keeps
    // none. Any tier outside 1 to 5 (the sixth, coming-soon one) is ignored.
    static void RandomFreelancePreyInTier(int tier);
    static void RandomFreelanceHunterInTier(int tier);
    // Every tier's pick dropped and drawn again, tiers 1 to 5 in order.
    static void RandomPrey();
    static void RandomHunter();
    // Once per run at the late start-up: both played lists emptied, every
    // tier drawn anew, then one save request.
    static void RandomFreelanceMission();

public:  // the page's life, once per menu scene
    static void Init();
    // Whenever the map page opens: the tier, mission, boss and mode it shows.
    static void OnPageActivated();

public:  // paging; both return whether the page moved
    // Each step greys the arrow at the end it reaches, un-greys the other,
    // cross-fades the tier's picture and plays the page-change sound.
    static bool NextMap();
    static bool PreviousMap();
    // The arrows as the page opens: grey at once at the end they point past.
    static void InitPaginationButtons();
    static void SetSelectedMap(int value) noexcept;  // clamped to 1..11 as the stored tier allows
    // Tiers above the last one with missions all show the coming-soon page.
    [[nodiscard]] static bool IsComingSoon(int tier) noexcept { return tier < 1 || tier > kMissionTiers; }
    // The translated tier name; the coming-soon text for the sixth page and for a name the texts lack.
    [[nodiscard]] static std::string MapName(int tier);
    [[nodiscard]] static std::shared_ptr<StringData> MapNameData(int tier);
    // A language change: the statistics and the tier name again.
    static void RefreshText();

public:  // the modes
    // The page's five buttons, one per mode; rebuilt by every `Init`.
    [[nodiscard]] static MissionModeHandler& Button(MissionModes mode);
    // The step after which the mode's menu button unlocks.
    [[nodiscard]] static TutorialStep UnlockStepOf(MissionModes mode) noexcept;
    static void StopIconShining() noexcept;
    static void ChangeMode(MissionModes mode);
    // The main mission and boss the tier offers, and the two progress buttons' statuses.
    static void FindBoss();
    static void FindMission();
    [[nodiscard]] static MissionModeStatus BossStatus(int bossID, int tier, bool tutorialLocked) noexcept;
    [[nodiscard]] static MissionModeStatus MissionStatus(int levelID, int bossID, int tier,
                                                         bool tutorialLocked) noexcept;

    // The tutorial move a mode choice makes: when the main step is still at or below
    // `triggerStep` it becomes `nextStep` after `delaySeconds`; `event` (empty for
    // none) is sent once.
    struct TutorialMove {
        TutorialStep triggerStep;
        TutorialStep nextStep;
        float delaySeconds;
        std::string_view event;
        friend bool operator==(const TutorialMove&, const TutorialMove&) = default;
    };
    [[nodiscard]] static std::optional<TutorialMove> DesiredTutModeMove(MissionModes wanted,
                                                                        MissionModes chosen,
                                                                        TutorialStep current, bool mainDone);
    static void CheckDesiredTutMode(MissionModes mode);

public:  // the launch (mission_launch.cpp)
    // The play button and a second press on the selected mode: the rating
    // prompt, the recommended-gun check, the energy check and the item help,
    // each of which may stop it with a popup, then LoadLevel. Refused while a
    // UI slide runs, off the map page and while the selected mode has nothing
    // to play; true when the chain started.
    static bool PlayLevel();
    static void SaveGameMissionData(const std::shared_ptr<GameMissionData>& mission);
    // Set by a test to take the place of the whole chain after PlayLevel's guards; empty in the game.
    static inline std::function<void(const GameMissionData&)> launch;
    static void CheckMissionRequirements();
    static void RecommendedGunCheckMission();
    static void RecommendedGunCheckUnderwater();
    static void RecommendedGunCheckBoss();
    static void CheckEnergyAmount();
    static void CheckItemHelpPopup();
    // Spends the energy, names the scene, starts the loader of the page's mode,
    // saves at once and locks further saves until the results page.
    static void LoadLevel();
    static GunRecommendData GetRecommendedDamage();
    // The six bosses' target enemies of the tier, in boss order.
    [[nodiscard]] static std::array<int, 6> GetMapBossesIDs(int tier);
    // The page's entry check: the daily reward with energy left, the zero-energy popup without.
    static void TryShowingNotEnoughEnergyPopup();

public:  // the launch popups' actions
    static void PlayAnyway();
    static void EquipRecommendedGun();
    static void GoToGunSelectionPage();
    static void GoToItemsPage();
    static void GoToEnergyShop();
    static void GoToShop();
    // Rewrites the needed-energy label when given; true when the mission is affordable.
    static bool CheckEnergyCost(StringIconLabel* needLabel);

public:  // launch state
    static inline GunRecommendData gunRecommended;
    static inline bool isChallenge = false;  // the player chose to play anyway
    static constexpr std::string_view kRaterTrigger = "show_apprater_3";

public:  // reminders
    static constexpr int kDailyHuntNotificationID = 7;
    static void SetupNotif();
    static void GameLoseFocus();
    static void SetNotification();

public:  // page state
    static constexpr int kMissionTiers = 5;
    static constexpr int kPageTiers = 6;
    static constexpr int kMissionsPerTier = 30;
    static constexpr int kBossesPerTier = 6;
    static inline bool initialized = false;
    static inline int selectedLevelID = 0;
    static inline int selectedBossID = 0;
    static inline bool missionCompleted = false;  // the selected mode has nothing to play
    static inline bool playButtonEnabled = false;
    static inline bool newTierHintShown = false;
    static inline bool plugTier6Shown = false;  // the cover over the mode area on the sixth tier
    static inline std::shared_ptr<GameMissionData> selectedMission;
    static inline engine::Ref<MapPaginationHandler>
        paginationHandler;  // the tier name and dots, from the scene
    // The page's arrows, its play button and the tier pictures, from the scene.
    static inline engine::Ref<PaginationButton> prevBtn;
    static inline engine::Ref<PaginationButton> nextBtn;
    static inline engine::Ref<::Button> playBtn;
    static inline engine::Ref<MapBG> mapBGManager;
    // The flag and the play button's look together; the button greys only on a change.
    static void SetPlayButtonEnabled(bool enabled);

public:  // the daily-hunt mode as the map page shows it
    // The map (tier) shown on the page; 6 is the page of maps still to come.
    static inline int selectedMap = 1;
    // Raised when the page shows a map of 6 or above, and one below 6.
    static inline EventExtensions::EventDelegate<> tier6;
    static inline EventExtensions::EventDelegate<> notier6;
    static inline bool dailyHuntAvailable = true;
    static inline bool dailyHuntTimeLocked = false;
    // From the daily-hunt helper and countdown; the button's status follows.
    static void UnlockDailyHunt();
    static void LockDailyHunt();
    static void EndDailyHuntLock();
    static void ResetDailyHuntForTesting() noexcept {
        selectedMap = 1;
        tier6.Clear();
        notier6.Clear();
        dailyHuntAvailable = true;
        dailyHuntTimeLocked = false;
        initialized = false;
        selectedLevelID = selectedBossID = 0;
        ResetButtons();
        missionCompleted = playButtonEnabled = newTierHintShown = plugTier6Shown = false;
        selectedMission = nullptr;
        paginationHandler = {};
        prevBtn = {};
        nextBtn = {};
        playBtn = {};
        mapBGManager = {};
        launch = nullptr;
        gunRecommended = {};
        isChallenge = false;
    }

    static void ResetButtons();
    // The selected mode has nothing to play: the panel empties and the play button refuses.
    static void SetModeUnavailable() noexcept;

private:
    static engine::Routine PlayLevelIE();
    static void ShowTier();
    static void AnimateMapName();
    static void ShowNewTierHint();
    static void EndNewTierHint();
    // The paging steps both directions share once the tier has changed.
    static void AfterPaging(engine::Routine crossFade);

public:
    MissionSelectionController() = delete;
};
