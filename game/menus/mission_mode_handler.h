#pragma once
// One mode button of the map page. Its status runs a small state machine:
// each status set refreshes the button's look (background, status icon and
// the icon's fade), except that the daily-hunt button ignores a repeated
// `Available` and treats a repeated `TimeLocked` as a forced lock. A first
// press on an available button selects it, a second one starts the mission.
// The look is kept as values, so the page reads the same headless.

#include <string_view>

#include "game/menus/mission_mode_status.h"
#include "game/mission/mission_modes.h"
#include "game/ui/tutorial/tutorial_steps.h"

class MissionModeHandler final {
public:
    enum class Icon { None, Lock, Completed, DailyLock };
    enum class Background { Normal, Completed, TutorialLocked };
    static constexpr std::string_view kFadeIn = "FadeInAlpha";
    static constexpr std::string_view kFadeOut = "FadeOutAlpha";

    // A daily-hunt button starts `NotInitialized`, so its first `Available` refreshes it.
    explicit MissionModeHandler(MissionModes buttonMode) noexcept;

public:  // status
    [[nodiscard]] MissionModeStatus missionStatus() const noexcept { return status; }
    void SetMissionStatus(MissionModeStatus value);
    [[nodiscard]] bool IsTutorialLocked() const noexcept;
    // Retries the icon fade once the animator has come up.
    void TryFadeOutAgain();

public:  // selection and press
    [[nodiscard]] bool SelectMode();
    void SelectMission();
    // From a touch or the gamepad's confirm.
    void Pressed();
    void StopShine() noexcept { selected = false; }
    void FixTier6();
    void NoFixTier6() noexcept { comingSoonShown = false; }

public:  // the selection glow: one frame of the pulse
    void PulseStep(float deltaSeconds) noexcept;

public:  // authored
    MissionModes mode;
    TutorialStep unlockStep = TutorialStep::NotStarted;  // the menu button's tutorial unlock step
    TutorialStep playModeStep = TutorialStep::NotStarted;
    TutorialStep chooseStep = TutorialStep::NotStarted;
    float bossModeBGSize = 1;

public:  // the look
    Background background = Background::Normal;
    Icon icon = Icon::None;
    bool iconEnabled = false;
    std::string_view lastFade;     // the icon animation started last; empty for none
    int fadeCount = 0;             // icon animations started, so a scene button sees a repeated one
    bool buttonOn = true;          // touch enabled
    float backgroundScale = 1;     // uniform
    bool animatorReady = true;     // the icon's animator is active and enabled
    bool retryPending = false;     // a TryFadeOutAgain waits 0.1 s
    bool comingSoonShown = false;  // the sixth tier's cover
    bool selected = false;
    bool rising = true;
    bool fadingIn = false;
    float glowAlpha = 0;
    int clickAnimations = 0;  // "ButtonClick" plays

private:
    void Refresh(MissionModeStatus value);
    void ShowCompleted();
    void ShowAvailable();
    void ShowTutorialLocked();
    void ShowLocked(Icon lockIcon, bool quietly);
    void ForceTimeLocked();
    void LockedIconFade();
    void Fade(std::string_view clip) noexcept;
    void TryChangeButtonState(bool on) noexcept;
    [[nodiscard]] bool IsFreelance() const noexcept {
        return mode == MissionModes::FreelancePrey || mode == MissionModes::FreelanceHunter;
    }
    [[nodiscard]] bool UsesMarks() const noexcept { return !IsFreelance(); }

    MissionModeStatus status = MissionModeStatus::Available;
};
