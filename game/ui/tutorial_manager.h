#pragma once
// The main tutorial's progress. Only the steps other subsystems test are named;
// the step numbers are the tutorial's own and are stored in the saved record.

#include "game/core/event_delegate.h"

enum class TutorialStep { TouchToAim = 50, ShootAndKill = 70, GoToMainMenu = 75, BuyFirstGun = 100 };

enum class BoostTutStep {
    NotTrigerred = 0,
    ShowInfo = 1,
    ChooseBoost = 2,
    GoToItemsPage = 3,
    ItemsPageTutSetted = 4,
    BoostTutorialComplete = 5
};

class TutorialManager {
public:  // queries
    // A step is done once the main step has moved past it.
    [[nodiscard]] static bool StepIsDone(TutorialStep done) noexcept {
        return static_cast<int>(done) < static_cast<int>(step);
    }

public:  // side tracks; changes save nothing
    static void ChangeBoostStep(BoostTutStep value) {
        boostStep = value;
        BoostStepChangedEvent.Fire(value);
    }

public:                                 // state
    static inline TutorialStep step{};  // the current main step; 0 before the tutorial starts
    static inline BoostTutStep boostStep = BoostTutStep::NotTrigerred;
    // While set, the boost tutorial's tap areas accept taps. Not saved.
    static inline bool boostTutControlEnabled = false;
    static inline EventExtensions::EventDelegate<BoostTutStep> BoostStepChangedEvent;

    static void ResetForTesting() noexcept {
        step = TutorialStep{};
        boostStep = BoostTutStep::NotTrigerred;
        boostTutControlEnabled = false;
        BoostStepChangedEvent.Clear();
    }

    TutorialManager() = delete;
};
