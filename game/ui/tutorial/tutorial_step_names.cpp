/*
 * Turns step numbers into readable names for TutorialManager's log lines. Two constant tables pair
 * enumerators with their spelling, and each lookup walks its table until the value matches. A
 * number without an entry gets a fixed phrase, so the functions give printable text for whatever
 * integer a saved record held.
 */
#include "game/ui/tutorial/tutorial_step_names.h"

#include <utility>

namespace {

// Pairs are used instead of an array indexed by step because the main values are sparse, running
// from 0 to 590 with wide gaps. The array takes its size from the list, so a new step without a
// row still compiles and shows up in the log as unknown.
constexpr std::pair<TutorialStep, std::string_view> kNames[] = {
    {TutorialStep::NotStarted, "NotStarted"},
    {TutorialStep::TouchMoveButtons, "TouchMoveButtons"},
    {TutorialStep::UseMoveButtons, "UseMoveButtons"},
    {TutorialStep::TouchZoomBtn, "TouchZoomBtn"},
    {TutorialStep::TouchZoomKnob, "TouchZoomKnob"},
    {TutorialStep::ZoomIn, "ZoomIn"},
    {TutorialStep::TouchZoomKnob2, "TouchZoomKnob2"},
    {TutorialStep::ZoomOut, "ZoomOut"},
    {TutorialStep::TouchToAim, "TouchToAim"},
    {TutorialStep::AimAtTarget, "AimAtTarget"},
    {TutorialStep::ShootAndKill, "ShootAndKill"},
    {TutorialStep::GoToMainMenu, "GoToMainMenu"},
    {TutorialStep::ClaimReward, "ClaimReward"},
    {TutorialStep::GoToWeaponMenu, "GoToWeaponMenu"},
    {TutorialStep::BuyFirstGun, "BuyFirstGun"},
    {TutorialStep::GoToMapMenu, "GoToMapMenu"},
    {TutorialStep::ChooseMainContractMode, "ChooseMainContractMode"},
    {TutorialStep::MainContractsFails, "MainContractsFails"},
    {TutorialStep::PlayMainContract, "PlayMainContract"},
    {TutorialStep::ShowMissionObjective, "ShowMissionObjective"},
    {TutorialStep::ShowMissionObjectiveIngame, "ShowMissionObjectiveIngame"},
    {TutorialStep::CompletedMainContract, "CompletedMainContract"},
    {TutorialStep::ChooseFreelance1Mode, "ChooseFreelance1Mode"},
    {TutorialStep::Freelance1Fails, "Freelance1Fails"},
    {TutorialStep::PlayFreelance1Mode, "PlayFreelance1Mode"},
    {TutorialStep::ReadFreelance1Info, "ReadFreelance1Info"},
    {TutorialStep::ShowFreelanceTimer, "ShowFreelanceTimer"},
    {TutorialStep::CompletedFreelance1, "CompletedFreelance1"},
    {TutorialStep::ChooseFreelance2Mode, "ChooseFreelance2Mode"},
    {TutorialStep::Freelance2Fails, "Freelance2Fails"},
    {TutorialStep::PlayFreelance2Mode, "PlayFreelance2Mode"},
    {TutorialStep::ReadFreelance2Info, "ReadFreelance2Info"},
    {TutorialStep::CompletedFreelance2, "CompletedFreelance2"},
    {TutorialStep::Choose2ndMainContract, "Choose2ndMainContract"},
    {TutorialStep::Play2ndMainContract, "Play2ndMainContract"},
    {TutorialStep::ChooseBossMode, "ChooseBossMode"},
    {TutorialStep::BossFails, "BossFails"},
    {TutorialStep::PlayBossMode, "PlayBossMode"},
    {TutorialStep::ReadBossInfo, "ReadBossInfo"},
    {TutorialStep::CompletedBoss, "CompletedBoss"},
    {TutorialStep::MainTutorialFinished, "MainTutorialFinished"},
    {TutorialStep::ChooseDailyHuntMode, "ChooseDailyHuntMode"},
    {TutorialStep::PlayDailyHuntMode, "PlayDailyHuntMode"},
    {TutorialStep::CompletedDailyHunt, "CompletedDailyHunt"},
    {TutorialStep::TutorialFinished, "TutorialFinished"},
};

// Kept apart from the main table because the numbers and names overlap: AimAtTarget is 2 here and
// 60 on the main track.
constexpr std::pair<InfravisionTutStep, std::string_view> kInfravisionNames[] = {
    {InfravisionTutStep::NotTrigerred, "NotTrigerred"},
    {InfravisionTutStep::ShowInfoPopup, "ShowInfoPopup"},
    {InfravisionTutStep::AimAtTarget, "AimAtTarget"},
    {InfravisionTutStep::WaitForZoomIn, "WaitForZoomIn"},
    {InfravisionTutStep::TouchZoomButton, "TouchZoomButton"},
    {InfravisionTutStep::TurnOnInfravision, "TurnOnInfravision"},
    {InfravisionTutStep::InfravisionTutorialDone, "InfravisionTutorialDone"},
    {InfravisionTutStep::InfravisionTutorialComplete, "InfravisionTutorialComplete"},
};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and callers
// need not copy it.
std::string_view TutorialStepName(TutorialStep step) noexcept {
    for (const auto& [value, name] : kNames) {
        if (value == step) return name;
    }
    // Reached when a saved number has no enumerator, for example 125, since ReadState casts main
    // steps without checking them.
    return "(a step this build does not have)";
}

// Works like TutorialStepName on the shorter table; 8, one past the last infravision step, gives
// the fallback phrase.
std::string_view InfravisionStepName(InfravisionTutStep step) noexcept {
    for (const auto& [value, name] : kInfravisionNames) {
        if (value == step) return name;
    }
    return "(a step this build does not have)";
}
