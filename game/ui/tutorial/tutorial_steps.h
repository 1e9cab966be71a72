/*
 * Defines the numbers by which the tutorial is compared, saved and restored. TutorialManager casts
 * them to int for its order checks and for the record's texts, and casts them back on load, so a
 * value's place in the order matters as much as its identity.
 */
#pragma once
// The tutorial's tracks. The main track's values are sparse so that steps
// order by number; every value is stored in the saved record, so none may be
// renumbered. 0 always means that a side track has not started.

enum class TutorialStep {
    NotStarted = 0,
    TouchMoveButtons = 10,
    UseMoveButtons = 20,
    TouchZoomBtn = 30,
    TouchZoomKnob = 31,
    ZoomIn = 40,
    TouchZoomKnob2 = 41,
    ZoomOut = 45,
    TouchToAim = 50,
    AimAtTarget = 60,
    ShootAndKill = 70,
    GoToMainMenu = 75,
    // The first step above the in-game basics limit of 79, so a saved game resumes from here on
    // instead of restarting.
    ClaimReward = 80,
    GoToWeaponMenu = 90,
    BuyFirstGun = 100,
    GoToMapMenu = 110,
    ChooseMainContractMode = 120,
    MainContractsFails = 121,
    PlayMainContract = 130,
    ShowMissionObjective = 140,
    ShowMissionObjectiveIngame = 142,
    CompletedMainContract = 149,
    ChooseFreelance1Mode = 150,
    Freelance1Fails = 151,
    PlayFreelance1Mode = 160,
    ReadFreelance1Info = 170,
    ShowFreelanceTimer = 171,
    CompletedFreelance1 = 179,
    ChooseFreelance2Mode = 180,
    Freelance2Fails = 181,
    PlayFreelance2Mode = 190,
    ReadFreelance2Info = 200,
    CompletedFreelance2 = 201,
    Choose2ndMainContract = 205,
    Play2ndMainContract = 206,
    ChooseBossMode = 210,
    BossFails = 211,
    PlayBossMode = 220,
    ReadBossInfo = 230,
    CompletedBoss = 231,
    MainTutorialFinished = 300,
    ChooseDailyHuntMode = 310,
    PlayDailyHuntMode = 320,
    // IsMainDone turns true here, which opens the daily-missions track.
    CompletedDailyHunt = 340,
    TutorialFinished = 590,
};

enum class InfravisionTutStep {
    NotTrigerred = 0,
    ShowInfoPopup = 1,
    AimAtTarget = 2,
    WaitForZoomIn = 3,
    TouchZoomButton = 4,
    TurnOnInfravision = 5,
    InfravisionTutorialDone = 6,
    InfravisionTutorialComplete = 7,
};

enum class PowerRechargerTutStep {
    NotTrigerred = 0,
    ShowInfoPopup = 1,
    UsePowerRecharger = 2,
    RechargerTutorialComplete = 3
};

// Steps 0 and 1 let the notifier place its cloud; from 2 on it does not.
enum class BountyTutStep {
    NotTrigerred = 0,
    SetGoToBountiesPage = 1,
    GoToBountiesPage = 2,
    ClaimBounty = 3,
    BountyTutorialCompleted = 4,
};

enum class BoostTutStep {
    NotTrigerred = 0,
    ShowInfo = 1,
    ChooseBoost = 2,
    GoToItemsPage = 3,
    ItemsPageTutSetted = 4,
    BoostTutorialComplete = 5,
};

// The gaps are part of the lesson: IsQTETutActive accepts any number from 1 to 19.
enum class QTETutStep {
    NotTrigerred = 0,
    ShowInfoPopup = 4,
    TapPhase = 8,
    TapPhaseDontStop = 10,
    QTEWellDone = 17,
    QTENotEnoughDamage = 18,
    QTETutorialComplete = 20,
};

enum class DailyMissionTutStep {
    NotTrigerred = 0,
    SetGoToDailyMissionPage = 1,
    GoToDailyMissionPage = 2,
    DailyMissionTutorialCompleted = 4,
};

// Must stay contiguous from 1, because loading checks the range and taking the tutorial as done
// counts through it.
enum class TutorialEvent {
    Played2ndMainContract = 1,
    UnlockedNewMap = 2,
    CompletedNewMapTut = 3,
    CompletedPowerRechargerTut = 4,
    CompletedFirstBounty = 5,
    BoostTut = 6,
    QTETut = 7,
    DailyMissionTut = 8,
    InfraTutorialComplete = 9,
};
// Has to equal the highest event number; if it were lower, a saved list holding the last event
// would be refused.
inline constexpr int kTutorialEventCount = 9;
