#pragma once
// The controller of the menu's map page. So far only its draws of the
// freelance missions each tier (1 to 5) offers: a tier's prey and hunter
// missions are drawn from its available rows, each row once per cycle, and
// the pick is kept in PlayerData until the tier is drawn again. The draws
// themselves never save.

#include "game/core/event_delegate.h"
#include "game/ui/tutorial/tutorial_steps.h"

class MissionSelectionController final {
public:  // the main-contract mode button's tutorial steps
    // After the two freelance missions the button leads the second main contract.
    static void Set2ndMissionTutorial() noexcept {
        mainContractChooseStep = TutorialStep::Choose2ndMainContract;
        mainContractPlayStep = TutorialStep::Play2ndMainContract;
    }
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

public:  // the daily-hunt mode as the map page shows it
    // The map (tier) shown on the page; 6 is the page of maps still to come.
    static inline int selectedMap = 1;
    // Raised when the page shows a map of 6 or above, and one below 6.
    static inline EventExtensions::EventDelegate<> tier6;
    static inline EventExtensions::EventDelegate<> notier6;
    static inline bool dailyHuntAvailable = true;
    static inline bool dailyHuntTimeLocked = false;
    static void UnlockDailyHunt() noexcept { dailyHuntAvailable = true; }
    static void LockDailyHunt() noexcept { dailyHuntTimeLocked = true; }
    static void EndDailyHuntLock() noexcept {
        dailyHuntTimeLocked = false;
        dailyHuntAvailable = true;
    }
    static void ResetDailyHuntForTesting() noexcept {
        selectedMap = 1;
        tier6.Clear();
        notier6.Clear();
        dailyHuntAvailable = true;
        dailyHuntTimeLocked = false;
    }

    MissionSelectionController() = delete;
};
