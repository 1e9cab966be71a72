/*
 * Decides how a mode button looks and what a press does, without touching a renderer. A status
 * passes through SetMissionStatus and Refresh to the methods that set plain values and count the
 * fades; MissionModeButton reads these every frame. It reports back through animatorReady, and a
 * lock that arrives before the animator is ready asks for a later call of TryFadeOutAgain. A press
 * selects an available mode, and a press on the selected one launches its mission.
 */
#include "game/menus/mission_mode_handler.h"

#include "game/core/global.h"
#include "game/menus/mission_selection_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

// The glow swings between these alphas once the button is selected.
constexpr float kGlowLow = 0.6f;
constexpr float kGlowHigh = 1.0f;
// Alpha moves by 1/5 per second, so the swing of 0.4 between the bounds takes about two seconds
// each way.
constexpr float kPulseSlowdown = 5.0f;

}  // namespace

MissionModeHandler::MissionModeHandler(MissionModes buttonMode) noexcept : mode(buttonMode) {
    // The daily hunt starts without a status, so its first Available or TimeLocked is not taken
    // for a repeat in SetMissionStatus.
    if (mode == MissionModes::DailyHunting) status = MissionModeStatus::NotInitialized;
}

// Only the daily hunt treats repeats specially: a second Available changes nothing, and a second
// TimeLocked just enforces the lock again. Other modes refresh at every call.
void MissionModeHandler::SetMissionStatus(MissionModeStatus value) {
    const MissionModeStatus previous = status;
    if (mode == MissionModes::DailyHunting) {
        if (value == MissionModeStatus::Available && previous == MissionModeStatus::Available) return;
        if (value == MissionModeStatus::TimeLocked && previous == MissionModeStatus::TimeLocked) {
            ForceTimeLocked();
            return;
        }
    }
    status = value;
    Refresh(value);
}

bool MissionModeHandler::IsTutorialLocked() const noexcept {
    // An unlockStep of NotStarted means that no tutorial step guards this mode.
    return unlockStep != TutorialStep::NotStarted && !TutorialManager::StepIsDone(unlockStep);
}

void MissionModeHandler::Refresh(MissionModeStatus value) {
    switch (value) {
        case MissionModeStatus::Completed:
            ShowCompleted();
            break;
        case MissionModeStatus::Available:
            ShowAvailable();
            break;
        case MissionModeStatus::TutorialLocked:
            ShowTutorialLocked();
            break;
        // The icon is set quietly, leaving iconEnabled as it was, so LockedIconFade can still find
        // it hidden and fade it in.
        case MissionModeStatus::TimeLocked:
            if (mode == MissionModes::DailyHunting) ShowLocked(Icon::Lock, true);
            LockedIconFade();
            break;
        // Here the icon is switched on at once, so LockedIconFade has no fade to ask for. A mode
        // that is neither the daily hunt nor uses marks keeps its icon values and leaves the
        // choice to the fade.
        case MissionModeStatus::Locked:
            if (mode == MissionModes::DailyHunting)
                ShowLocked(Icon::DailyLock, false);
            else if (UsesMarks())
                ShowLocked(Icon::Lock, false);
            LockedIconFade();
            break;
        case MissionModeStatus::NotInitialized:
            break;
    }
}

void MissionModeHandler::ShowCompleted() {
    if (mode == MissionModes::Boss) backgroundScale = bossModeBGSize;
    if (UsesMarks()) {
        icon = Icon::Completed;
        iconEnabled = true;
        background = Background::Completed;
    }
    if (!animatorReady) return;
    TryChangeButtonState(false);
    // Modes with marks have just switched their icon on, so only the others fade in.
    if (!iconEnabled) Fade(kFadeIn);
}

void MissionModeHandler::ShowAvailable() {
    if (mode == MissionModes::Boss) backgroundScale = 1;
    if (UsesMarks()) background = Background::Normal;
    // The button state and the fade-out change together, and only while an icon is showing.
    // Freelance modes do not wait for the animator.
    if (!iconEnabled || !(IsFreelance() || animatorReady)) return;
    TryChangeButtonState(true);
    Fade(kFadeOut);
}

void MissionModeHandler::ShowTutorialLocked() {
    background = Background::TutorialLocked;
    if (mode == MissionModes::Boss) backgroundScale = bossModeBGSize;
    if (!iconEnabled || !(IsFreelance() || animatorReady)) return;
    TryChangeButtonState(false);
    Fade(kFadeOut);
}

void MissionModeHandler::ShowLocked(Icon lockIcon, bool quietly) {
    if (mode == MissionModes::Boss) backgroundScale = 1;
    background = Background::Normal;
    icon = lockIcon;
    if (!quietly) iconEnabled = true;
}

void MissionModeHandler::LockedIconFade() {
    if (!animatorReady) {
        // The button sees this flag in its next frame and calls TryFadeOutAgain 0.1 seconds later.
        retryPending = true;
        return;
    }
    TryChangeButtonState(false);
    if (!iconEnabled) Fade(kFadeIn);
}

void MissionModeHandler::ForceTimeLocked() {
    ShowLocked(Icon::Lock, true);
    if (!animatorReady) {
        retryPending = true;
        return;
    }
    buttonOn = false;  // off whatever the tutorial allows
    if (!iconEnabled) Fade(kFadeIn);
}

// Completes a lock that came before the animator was ready: the button goes off, and the icon
// fades in if it is still hidden.
void MissionModeHandler::TryFadeOutAgain() {
    retryPending = false;
    if (!animatorReady) return;
    TryChangeButtonState(false);
    if (!iconEnabled) Fade(kFadeIn);
}

void MissionModeHandler::Fade(std::string_view clip) noexcept {
    lastFade = clip;
    // The count lets the button recognise a new request even when the clip is the same as the last
    // one.
    ++fadeCount;
    // Records the state the fade ends in, so a second lock finds the icon on and does not fade it
    // in again.
    iconEnabled = clip == kFadeIn;
}

void MissionModeHandler::TryChangeButtonState(bool on) noexcept {
    // Switching off works at any time; switching on needs the tutorial lock gone.
    buttonOn = on && !IsTutorialLocked();
}

// Returns true only if the mode became the selected one. A tier still to come shows its cover, and
// a mode that is not available, or a page other than the map, ends in deselection. Both of these
// also disable the play button.
bool MissionModeHandler::SelectMode() {
    if (MissionSelectionController::IsComingSoon(MissionSelectionController::selectedMap)) {
        comingSoonShown = true;
        iconEnabled = false;
        MissionSelectionController::SetPlayButtonEnabled(false);
        return false;
    }
    comingSoonShown = false;
    if (Global::ActivePage() == Global::MenuPages::Map && status == MissionModeStatus::Available) {
        MissionSelectionController::SetPlayButtonEnabled(true);
        MissionSelectionController::StopIconShining();
        SelectMission();
        return true;
    }
    selected = false;
    MissionSelectionController::SetPlayButtonEnabled(false);
    MissionSelectionController::StopIconShining();
    return false;
}

void MissionModeHandler::SelectMission() {
    selected = true;
    MissionSelectionController::ChangeMode(mode);
    fadingIn = true;  // the glow restarts from its present alpha
}

void MissionModeHandler::Pressed() {
    if (selected) {
        MissionSelectionController::PlayLevel();
        return;
    }
    // A press that selects nothing gives no click sound or animation.
    if (SelectMode()) ++clickAnimations;
}

void MissionModeHandler::FixTier6() {
    comingSoonShown = true;
    selected = false;
    MissionSelectionController::plugTier6Shown = true;
    MissionSelectionController::SetPlayButtonEnabled(false);
}

void MissionModeHandler::PulseStep(float deltaSeconds) noexcept {
    if (!selected) {
        // Falls by 2 per second and stops at 0: a full glow is gone in half a second.
        glowAlpha = glowAlpha - 2 * deltaSeconds > 0 ? glowAlpha - 2 * deltaSeconds : 0;
        return;
    }
    if (fadingIn) {
        // The first rise runs at 1 per second, so from dark it takes 0.6 seconds to reach the
        // lower bound, where the slow swing begins.
        if (glowAlpha < kGlowLow) {
            glowAlpha += deltaSeconds;
            return;
        }
        fadingIn = false;
        rising = true;
    }
    // Each bound is passed by one frame's step before the direction turns.
    if (rising) {
        if (glowAlpha >= kGlowHigh) rising = false;
        glowAlpha += deltaSeconds / kPulseSlowdown;
    } else {
        if (glowAlpha <= kGlowLow) rising = true;
        glowAlpha -= deltaSeconds / kPulseSlowdown;
    }
}
