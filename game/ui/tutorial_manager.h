#pragma once
// The main tutorial's progress. Only the steps other subsystems test are named;
// the step numbers are the tutorial's own and are stored in the saved record.

enum class TutorialStep { TouchToAim = 50, ShootAndKill = 70, GoToMainMenu = 75, BuyFirstGun = 100 };

class TutorialManager {
public:  // queries
    // A step is done once the main step has moved past it.
    [[nodiscard]] static bool StepIsDone(TutorialStep done) noexcept {
        return static_cast<int>(done) < static_cast<int>(step);
    }

public:                                 // state
    static inline TutorialStep step{};  // the current main step; 0 before the tutorial starts

    static void ResetForTesting() noexcept { step = TutorialStep{}; }

    TutorialManager() = delete;
};
