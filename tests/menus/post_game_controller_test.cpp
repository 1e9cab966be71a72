// The results page of a mission scene: what its set-up counts and unlocks,
// the tutorial's moves at the start of the reward animation, the gold that
// the count-ups or a skip credit (exactly once), and when the page may be left.

#include "game/menus/post_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/app/prefs.h"
#include "game/core/constants.h"
#include "game/economy/post_game_special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/menus_tuning.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/top_bar_controller.h"
#include "game/player/item_bar.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "tests/menus/results_page_support.h"
#include "tests/mission/mission_scene.h"

namespace {

using missiontest::kHunterID;
using missiontest::kPreyID;
using LoseReason = GameStatusHolder::LoseReason;

// The counters that the table test below resets before and compares after each row. The comparison
// walks this list, so a name that a row expects but that is absent here is never checked; a
// counter new to the page has to be added here as well.
constexpr const char* kCounters[] = {"totalWins",
                                     "totalLose",
                                     "failsByPredatorKill",
                                     "failsPreysEscape",
                                     "failsWrongKill",
                                     "failsUserCancel",
                                     "failsTimeEnded",
                                     "mainContractsTotal",
                                     "mainContractsTotalSuccess",
                                     "mainContractTries",
                                     "mainContractsPreyTotal",
                                     "mainContractsPreySuccess",
                                     "mainContractsPredatorTotal",
                                     "mainContractsPredatorSuccess",
                                     "bossTries",
                                     "freelancePreyTotal",
                                     "freelancePreyTotalSuccess",
                                     "freelancePredatorTotal",
                                     "freelancePredatorTotalSuccess",
                                     "dailyHuntingTotal",
                                     "dailyHuntingTotalSuccess",
                                     "winInRow",
                                     "loseInRow"};

using results_page_testing::kClipEvents;

// Tests drive the page by hand in a fixed order: Finish runs the set-up, RunPostGameAnimation
// starts the reward animation, and PlayClip sends the events the animation clip would send. The
// player's record, the tutorial state and the mission result are static, and the rows of a table
// share one fixture, so each row sets again what it reads.
class PostGameTest : public missiontest::MissionScene {
protected:
    // The numbers set here are what the tests calculate with: 100 gold for a win, 10 for a loss,
    // and mission 4, so that the next mission to open is 5.
    PostGameTest() {
        GameDataHolder::LoadGuns();  // the end of the page reports the next gun's price
        page = &results_page_testing::PlaceResultsPage(*mission, *controller);
        Arm(1, 1, HitBoxType::Any);
        mission->thisMission.goldSuccess = 100;
        mission->thisMission.goldFail = 10;
        mission->thisMission.mission = 4;
        // Keeps the id of each progress report and drops the amount, so a test can ask which daily
        // missions were reported but not by how much.
        MissionProgressController::onDailyMissionProgress.Add(
            "test", [this](int /*delta*/, int id) { dailyProgress.push_back(id); });
    }

    // The mission controller's hand-over to the page, up to its completion.
    void Finish(bool won, LoseReason reason = LoseReason::NotDefined) {
        // The result goes into the holder before the set-up starts, because PreAnimationInit is
        // handed nothing but the completion callback.
        GameStatusHolder::levelCompleted = won;
        GameStatusHolder::loseReason = reason;
        GameStatusHolder::gameStatus = GameStatus::Postgame;
        bool completed = false;
        page->PreAnimationInit([&completed] { completed = true; });
        // Allows the completion up to 30 frames, half a second of game time, and stops as soon as
        // it has come. A set-up that completes within the call itself runs no frame here.
        for (int frame = 0; frame < 30 && !completed; ++frame) Run(1.0 / 60);
        // A failed ASSERT leaves only this helper, not the test that called it. That is why
        // callers wrap Finish in ASSERT_NO_FATAL_FAILURE; without it a test would go on with a
        // page that is not set up.
        ASSERT_TRUE(completed) << "the set-up called its completion";
    }

    // The clip's events, each count-up given its time before the next.
    void PlayClip(int events = 7) {
        // Starts from the first event on each call, so a second call replays the clip and does not
        // continue it. To go on after PlayClip(n), call the method named by kClipEvents[n], as the
        // mid-count-up rows do. The argument may not exceed the 7 events of the whole clip.
        for (int i = 0; i < events; ++i) {
            page->CallMethod(kClipEvents[i]);
            Run(0.3);
        }
    }

    static int Counter(const char* name) { return SwrveUserAttributesManager::GetCounter(name); }

    // Not owned: the page belongs to its game object in the scene. The experience fixture points
    // this at a newer page when it makes one.
    PostGameController* page = nullptr;
    // Ids in the order they were reported, duplicates included; a test with several rows clears it
    // at the start of each.
    std::vector<int> dailyProgress;
};

// Each row plays one result through the set-up alone and then compares the whole list of counters,
// so a counter raised for the wrong mode or target fails just as one that was not raised. The
// reward animation is not started, which pins the counting to the set-up.
TEST_F(PostGameTest, AnalyticsCountersFollowTheModeTheTargetAndTheResult) {
    struct Case {
        const char* name;
        MissionModes mode;
        int target;
        bool won;
        LoseReason reason;
        std::vector<std::pair<const char*, int>> counted;  // every other counter stays as it was
    };
    // Entries are the values after the page, not differences. An expected 0 for the tries is a
    // real change, as they start at 2; an expected 0 for a streak equals its start and is listed
    // for the reader.
    const Case cases[] = {
        {"main prey win",
         MissionModes::Mission,
         kPreyID,
         true,
         LoseReason::NotDefined,
         {{"totalWins", 1},
          {"mainContractsTotal", 1},
          {"mainContractsTotalSuccess", 1},
          {"mainContractTries", 0},
          {"mainContractsPreyTotal", 1},
          {"mainContractsPreySuccess", 1},
          {"winInRow", 1},
          {"loseInRow", 0}}},
        {"main predator loss by the predator",
         MissionModes::Mission,
         kHunterID,
         false,
         LoseReason::KilledByPredator,
         {{"totalLose", 1},
          {"failsByPredatorKill", 1},
          {"mainContractsTotal", 1},
          {"mainContractTries", 3},
          {"mainContractsPredatorTotal", 1},
          {"winInRow", 0},
          {"loseInRow", 1}}},
        {"boss win zeroes its tries",
         MissionModes::Boss,
         kPreyID,
         true,
         LoseReason::NotDefined,
         {{"totalWins", 1}, {"bossTries", 0}, {"winInRow", 1}, {"loseInRow", 0}}},
        {"boss loss out of time",
         MissionModes::Boss,
         kPreyID,
         false,
         LoseReason::TimeEnded,
         {{"totalLose", 1}, {"failsTimeEnded", 1}, {"bossTries", 3}, {"winInRow", 0}, {"loseInRow", 1}}},
        {"freelance prey loss, preys escaped",
         MissionModes::FreelancePrey,
         kPreyID,
         false,
         LoseReason::PreysEscaped,
         {{"totalLose", 1},
          {"failsPreysEscape", 1},
          {"freelancePreyTotal", 1},
          {"winInRow", 0},
          {"loseInRow", 1}}},
        {"freelance hunter win",
         MissionModes::FreelanceHunter,
         kHunterID,
         true,
         LoseReason::NotDefined,
         {{"totalWins", 1},
          {"freelancePredatorTotal", 1},
          {"freelancePredatorTotalSuccess", 1},
          {"winInRow", 1},
          {"loseInRow", 0}}},
        {"daily hunt loss without a reason",
         MissionModes::DailyHunting,
         kPreyID,
         false,
         LoseReason::NotDefined,
         {{"totalLose", 1}, {"dailyHuntingTotal", 1}, {"winInRow", 0}, {"loseInRow", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* counter : kCounters) SwrveUserAttributesManager::SetCounter(counter, 0);
        // The two tries counters start at 2 so that three outcomes can be told apart: a win zeroes
        // them, a loss makes them 3, and a mission of another mode leaves 2. From 0, a reset and
        // no change would look the same.
        SwrveUserAttributesManager::SetCounter("mainContractTries", 2);
        SwrveUserAttributesManager::SetCounter("bossTries", 2);
        mission->thisMission.type = c.mode;
        mission->thisMission.targetEnemy.enemyID = c.target;
        ASSERT_NO_FATAL_FAILURE(Finish(c.won, c.reason));
        for (const char* counter : kCounters) {
            // The default is the value the counter was started with; the row's own entry, if there
            // is one, replaces it below. Names are compared as std::string because comparing two
            // const char* would compare addresses.
            int expected =
                std::string(counter) == "mainContractTries" || std::string(counter) == "bossTries" ? 2 : 0;
            for (const auto& [name, value] : c.counted) {
                if (std::string(name) == counter) expected = value;
            }
            EXPECT_EQ(Counter(counter), expected) << counter;
        }
    }
}

TEST_F(PostGameTest, TheFirstTutorialWinClaimsItsRewardAndTurnsTheGamepadOn) {
    TutorialManager::step = TutorialStep::GoToMainMenu;
    // Both the stored setting and the live flag start switched off, so finding them on afterwards
    // can only come from the page.
    engine::Prefs::SetInt("GamePadEnabled", 0);
    Global::gamePadEnabled = false;
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    page->RunPostGameAnimation();
    EXPECT_EQ(TutorialManager::step, TutorialStep::ClaimReward);
    EXPECT_EQ(engine::Prefs::GetInt("GamePadEnabled", 0), 1);
    EXPECT_TRUE(Global::gamePadEnabled);
    ASSERT_TRUE(PlayerData::prefs().tutorialState.has_value());
    // rfind with position 0 can match only at the very start, so this is a starts-with test; what
    // follows the prefix in the stored state is left open.
    EXPECT_EQ(PlayerData::prefs().tutorialState->rfind("80;", 0), 0u) << *PlayerData::prefs().tutorialState;
}

// Calls HandleMainTutorial directly, without set-up or animation, so the outcome depends only on
// the step, the reset step, the infravision step and whether the level was won.
TEST_F(PostGameTest, LaterTutorialResultsMoveTheMainTrack) {
    struct Case {
        const char* name;
        TutorialStep from;
        bool won;
        InfravisionTutStep infravision;
        TutorialStep resetStep;
        TutorialStep expected;
    };
    using S = TutorialStep;
    using I = InfravisionTutStep;
    // Several starting steps lead to the same completed step, since a player can win from the
    // first try, from an information step or after a fail. The last row shows the precedence: a
    // loss during the infravision lesson goes to Choose2ndMainContract even though a reset step,
    // BossFails, is set.
    const Case cases[] = {
        {"main contract fails, won", S::MainContractsFails, true, I::NotTrigerred, S::NotStarted,
         S::CompletedMainContract},
        {"objective shown, won", S::ShowMissionObjectiveIngame, true, I::NotTrigerred, S::NotStarted,
         S::CompletedMainContract},
        {"freelance 1 fails, won", S::Freelance1Fails, true, I::NotTrigerred, S::NotStarted,
         S::CompletedFreelance1},
        {"freelance 1 info, won", S::ReadFreelance1Info, true, I::NotTrigerred, S::NotStarted,
         S::CompletedFreelance1},
        {"freelance timer, won", S::ShowFreelanceTimer, true, I::NotTrigerred, S::NotStarted,
         S::CompletedFreelance1},
        {"freelance 2 fails, won", S::Freelance2Fails, true, I::NotTrigerred, S::NotStarted,
         S::CompletedFreelance2},
        {"freelance 2 info, won", S::ReadFreelance2Info, true, I::NotTrigerred, S::NotStarted,
         S::CompletedFreelance2},
        {"boss fails, won", S::BossFails, true, I::NotTrigerred, S::NotStarted, S::CompletedBoss},
        {"boss info, won", S::ReadBossInfo, true, I::NotTrigerred, S::NotStarted, S::CompletedBoss},
        {"another step, won: unchanged", S::ChooseBossMode, true, I::NotTrigerred, S::NotStarted,
         S::ChooseBossMode},
        {"loss goes back to the reset step", S::ReadFreelance1Info, false, I::NotTrigerred,
         S::Freelance1Fails, S::Freelance1Fails},
        {"loss without a reset step: unchanged", S::ReadBossInfo, false, I::NotTrigerred, S::NotStarted,
         S::ReadBossInfo},
        {"loss in the infravision lesson", S::ReadBossInfo, false, I::AimAtTarget, S::BossFails,
         S::Choose2ndMainContract},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialManager::step = c.from;  // a tutorial that is not all done has a manager
        TutorialManager* manager = TutorialManager::Instance();  // made first: it loads the saved progress
        ASSERT_TRUE(manager);
        manager->resetStep = c.resetStep;
        // Set a second time because making the manager loads the saved progress, which can replace
        // the step assigned above.
        TutorialManager::step = c.from;
        TutorialManager::infravisionStep = c.infravision;
        GameStatusHolder::levelCompleted = c.won;
        page->HandleMainTutorial();
        EXPECT_EQ(TutorialManager::step, c.expected);
        // Any outcome of the infravision lesson's row must also end the lesson itself; in the
        // other rows it had not begun, so there is nothing to look at.
        if (c.infravision != I::NotTrigerred) {
            EXPECT_EQ(TutorialManager::infravisionStep, I::NotTrigerred);
        }
    }
}

// Before the first tutorial mission is claimed a main win opens nothing; after it, the next mission.
TEST_F(PostGameTest, AMainWinOpensTheNextMissionOnlyAfterTheFirstTutorialMission) {
    // The same won mission is played in both rows and only the tutorial step differs, so the step
    // alone decides whether the mission opens and whether the map's bounty moves.
    struct Case {
        const char* name;
        TutorialStep step;
        int unlocked;
        int mapBounty;
    };
    // The fixture plays mission 4, so an opening win stores 4 + 1 = 5. At the first tutorial
    // mission the stored 1 stays and the bounty remains 0.
    const Case cases[] = {{"at the first tutorial mission", TutorialStep::GoToMainMenu, 1, 0},
                          {"after the tutorial", TutorialStep::TutorialFinished, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second row needs the same starting record as the first: unlocks, bounty and the list
        // of reports all outlive a row.
        PlayerData::prefs().latestMissionsUnlocked = {1, 1, 1, 0, 0};
        PlayerData::SetBountyProgress("complete_map_3", 0);
        dailyProgress.clear();
        TutorialManager::step = c.step;
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        EXPECT_EQ(PlayerData::GetLastMissionsUnlocked(2), c.unlocked);
        EXPECT_EQ(PlayerData::GetBountyProgress("complete_map_3"), c.mapBounty);
        // Looks for id 3 in both rows, since the daily mission counts even where the win opens
        // nothing. Other ids may be reported as well, so only its presence is checked.
        EXPECT_NE(std::find(dailyProgress.begin(), dailyProgress.end(), 3), dailyProgress.end())
            << "a win counts the any-mission daily mission";
        // Despite its name this holds the mode of the mission, not a level number.
        EXPECT_EQ(Global::lastCompletedLevel, MissionModes::Mission);
    }
}

// The QTE result is 1 for won, -1 for lost and 0 for none. The mission itself is won in every row,
// so the streaks can only follow the QTE.
TEST_F(PostGameTest, TheQTEStreaksFollowThisMissionsQTE) {
    struct Case {
        const char* name;
        int result;
        int wins;
        int fails;
    };
    // From 2 wins and 3 fails, a won QTE gives 2 + 1 = 3 wins and clears the fails, a lost one
    // clears the wins and gives 3 + 1 = 4 fails, and a mission without a QTE leaves 2 and 3.
    const Case cases[] = {{"won QTE", 1, 3, 0}, {"lost QTE", -1, 0, 4}, {"no QTE", 0, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().qteWinCnt = 2;
        PlayerData::prefs().qteFailCnt = 3;
        GameStatusHolder::thisMissionQTEResult = c.result;
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        EXPECT_EQ(PlayerData::prefs().qteWinCnt, c.wins);
        EXPECT_EQ(PlayerData::prefs().qteFailCnt, c.fails);
    }
}

// A stored counter at the end of the int range it moves to (an edited or
// damaged record) stays there through the page: a wrap would be undefined
// and would turn every "at least n" rule around. Each row is a counter the
// page counts.
TEST_F(PostGameTest, StoredCountersAtTheIntBoundsStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    PrefsContainer& record = PlayerData::prefs();
    // The set and get functions hide where a counter lives, some in the player's record and one in
    // the analytics counters, so a single loop can test them all. The bound is the end of the
    // range the counter moves towards: the maximum for those counting up, the minimum for the
    // countdown.
    struct Case {
        const char* name;
        MissionModes mode;
        bool won;
        int qteResult;
        int bound;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    const Case cases[] = {
        {"the won QTEs in a row", MissionModes::Mission, true, 1, kMax, [&](int v) { record.qteWinCnt = v; },
         [&] { return record.qteWinCnt; }},
        {"the lost QTEs in a row", MissionModes::Mission, true, -1, kMax,
         [&](int v) { record.qteFailCnt = v; }, [&] { return record.qteFailCnt; }},
        {"a main contract's tries", MissionModes::Mission, false, 0, kMax,
         [](int v) { SwrveUserAttributesManager::SetCounter("mainContractTries", v); },
         [] { return Counter("mainContractTries"); }},
        {"the daily hunt's wins", MissionModes::DailyHunting, true, 0, kMax,
         [&](int v) { record.dailyHuntForceState = v; }, [&] { return record.dailyHuntForceState; }},
        {"the time bonuses", MissionModes::Mission, true, 0, kMax,
         [&](int v) { record.timeBonusesGained = v; }, [&] { return record.timeBonusesGained; }},
        {"the accuracy bonuses", MissionModes::Mission, true, 0, kMax,
         [&](int v) { record.accuracyBonusesGained = v; }, [&] { return record.accuracyBonusesGained; }},
        {"the item helper's countdown, down with each loss", MissionModes::Mission, false, 0, kMin,
         [&](int v) { record.itemHelperPopupCnt = v; }, [&] { return record.itemHelperPopupCnt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission->thisMission.type = c.mode;
        mission->thisMission.rewardID = 3;
        mission->thisMission.rewardQuant = 50;
        GameStatusHolder::thisMissionQTEResult = c.qteResult;
        // Both bonuses are earned in every row; otherwise the two bonus counters would have no
        // reason to move and their rows would prove nothing.
        Bonuses::timeBonusActive = true;
        Bonuses::accuracyBonus = true;
        // Written last before the page runs, so that only the page can move the counter off its
        // bound. The set-up, the start of the animation, the skip and its end all follow before
        // the value is read, whichever of them does the counting.
        c.set(c.bound);
        ASSERT_NO_FATAL_FAILURE(Finish(c.won));
        page->RunPostGameAnimation();
        Global::onBackAction.Fire();
        Run(1);
        EXPECT_EQ(c.get(), c.bound);
    }
}

// Covers the calculation by itself first and then the page's use of it, with and without the
// offer.
TEST_F(PostGameTest, ExtraCashRoundsTheObjectiveGoldHalvesToEven) {
    struct Case {
        int gold;
        int objective;
    };
    const float tenPercent = 1 + 10.0f / 100;
    // The exact products are 111.1, 16.5 and 27.5. The two halves go to the even neighbour, 16
    // down and 28 up, where ordinary rounding would give 17 for the first. The product has to stay
    // in float: 1.1f lies slightly above 1.1, so a double product would pass the half and turn
    // 16.5 into 17.
    const Case cases[] = {{101, 111}, {15, 16}, {25, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(PostGameController::ObjectiveGold(c.gold, tenPercent), c.objective);
    }
    // Through the page, with the shipped offer share and without the offer.
    mission->thisMission.goldSuccess = 101;
    // The share is read from the tuning and the expected gold is made with the same function, so
    // changing the shipped share does not break the test. Only the case without the offer has a
    // fixed result, the unchanged 101.
    const float shipped = 1 + static_cast<float>(MenusTuning::kExtraCash.Get()) / 100;
    for (const bool offer : {true, false}) {
        SCOPED_TRACE(offer ? "offer" : "no offer");
        SpecialOfferManager::SetActiveOffer(offer ? SpecialOfferManager::SpecialOfferType::ExtraCash
                                                  : SpecialOfferManager::SpecialOfferType::None);
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        page->RunPostGameAnimation();
        EXPECT_EQ(page->objectiveGoldAmount, offer ? PostGameController::ObjectiveGold(101, shipped) : 101);
    }
}

// Objective 100, organs 7 + 3, the time row's 25 % earned and the accuracy lost: 135 gold.
// The skip comes as the player gives it, by the back key; pressed again once
// the page is over, the key leads to the menu.
TEST_F(PostGameTest, TheRewardIsCreditedExactlyOnceWhetherTheAnimationEndsOrIsSkipped) {
    struct Case {
        const char* name;
        int eventsBeforeSkip;  // clip events played in full before the skip; 7: the whole clip
        bool midCountUp;       // the next event has started its count-up when the skip comes
    };
    // The rows cut the clip before, within and after the count-ups. Whatever was left uncounted at
    // the skip must still be credited, and whatever was already counted must not be credited
    // again.
    const Case cases[] = {{"runs to its end", 7, false},
                          {"skipped before the first count-up", 0, false},
                          {"skipped during the objective count-up", 0, true},
                          {"skipped during the heart count-up", 1, true},
                          {"skipped after the organ count-ups", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        // The 25 % is taken of the objective's 100 and not of the 110 that includes the organs:
        // 100 + 7 + 3 + 25 = 135. The lost accuracy row adds nothing.
        progress->heartShotsBonus = 7;
        progress->headShotsBonus = 3;
        Bonuses::timeBonusActive = true;
        Bonuses::accuracyBonus = false;
        const int before = PlayerData::gold();
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        page->RunPostGameAnimation();
        EXPECT_EQ(page->totalCashWithBonus, 135);
        EXPECT_FALSE(page->CanProceed()) << "the animation runs";
        // Asks to leave while the animation still runs. The controller must refuse, so no close of
        // the results may be recorded yet.
        controller->GoToMenu();
        EXPECT_EQ(std::find(recorder.calls.begin(), recorder.calls.end(), "close MenuNEW"),
                  recorder.calls.end())
            << "the menu waits for the page";
        PlayClip(c.eventsBeforeSkip);
        // Sends the next event but gives it only 0.1 s of the 0.3 s a count-up gets in PlayClip,
        // so the skip lands while the numbers are still moving.
        if (c.midCountUp) {
            page->CallMethod(kClipEvents[c.eventsBeforeSkip]);
            Run(0.1);
            ASSERT_TRUE(page->isAnimatingRewards) << "caught mid count-up";
        }
        // A clip played to its end gets no press here, because the page would already be over and
        // the key would lead to the menu instead of skipping.
        if (c.eventsBeforeSkip < 7) Global::onBackAction.Fire();
        Run(1);
        EXPECT_EQ(PlayerData::gold(), before + 135);
        EXPECT_EQ(page->totalGold, 135);
        EXPECT_TRUE(page->CanProceed()) << "rewards and experience have ended";
        // Two presses on purpose: the first leaves for the menu, the second must neither credit
        // again nor close the page a second time, hence the exact count of 1 below.
        Global::onBackAction.Fire();
        Global::onBackAction.Fire();
        Run(1);
        EXPECT_EQ(PlayerData::gold(), before + 135) << "the later presses credit nothing";
        EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "close MenuNEW"), 1)
            << "once the page is over the back key leads to the menu";
    }
}

// A daily hunt pays its own reward, whatever its kind, once: energy once read
// an item past the list's end and gold was never credited.
TEST_F(PostGameTest, ADailyHuntWinPaysItsRewardOnceWhateverItsKind) {
    struct Case {
        const char* name;
        int rewardID;
        bool skipped;
        int gold, diamonds, energy;
        std::vector<int> items;
    };
    // The reward id picks what is paid: 3 gold, 1 diamonds, 5 the second usable item, 6 the third,
    // 7 energy. The mission's ordinary 100 gold must not be paid on top, which is why the rows
    // without a gold reward expect a gold change of 0.
    const Case cases[] = {
        {"gold, played out", 3, false, 50, 0, 0, {0, 0, 0}},
        {"gold, skipped", 3, true, 50, 0, 0, {0, 0, 0}},
        {"diamonds, played out", 1, false, 0, 50, 0, {0, 0, 0}},
        {"a stun grenade, played out", 5, false, 0, 0, 0, {0, 50, 0}},
        {"a crystal bullet, skipped", 6, true, 0, 0, 0, {0, 0, 50}},
        {"energy, played out", 7, false, 0, 0, 5, {0, 0, 0}},
        {"energy, skipped", 7, true, 0, 0, 5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission->thisMission.type = MissionModes::DailyHunting;
        mission->thisMission.rewardID = c.rewardID;
        mission->thisMission.rewardQuant = 50;
        PrefsContainer& record = PlayerData::prefs();
        // Items and energy start from nothing and can be compared directly, while gold and
        // diamonds carry over between rows and are compared as differences.
        record.usableItems = {0, 0, 0};
        record.energy = 0;
        const int gold = record.gold;
        const int diamonds = record.diamonds;
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        // Paid by the set-up, in the save that stores the result: a game ended
        // during the count-up keeps it.
        EXPECT_EQ(PlayerData::gold() - gold, c.gold) << "before the count-up";
        EXPECT_EQ(PlayerData::diamonds() - diamonds, c.diamonds) << "before the count-up";
        EXPECT_EQ(record.usableItems, c.items) << "before the count-up";
        // The reward is 50 energy but the stored amount is limited by a maximum, so the check asks
        // only for at least 5: min(energy, 5) is 5 for any amount from 5 up.
        EXPECT_EQ(std::min(PlayerData::energy(), 5), c.energy) << "before the count-up";
        page->RunPostGameAnimation();
        PlayClip(c.skipped ? 1 : 7);
        if (c.skipped) Global::onBackAction.Fire();
        Run(1);
        // The same amounts as before the count-up: the animation only shows the reward. A second
        // payment during the count-up or the skip would make the gold 100 instead of 50.
        EXPECT_EQ(PlayerData::gold() - gold, c.gold);
        EXPECT_EQ(PlayerData::diamonds() - diamonds, c.diamonds);
        EXPECT_EQ(std::min(PlayerData::energy(), 5), c.energy) << "some energy, at most the maximum";
        EXPECT_EQ(record.usableItems, c.items);
        EXPECT_TRUE(page->CanProceed());
    }
}

// A daily hunt's item reward slides the item bar in; the page ends only once
// the slide has (its clip lasts 1 s here), and a skip ends the wait at once.
TEST_F(PostGameTest, ADailyItemRewardWaitsForTheItemBarsSlide) {
    // Builds the smallest item bar that can slide: an animation with the two clips, the helper
    // that plays them, and the bar registered as the shared instance through which the page can
    // find it.
    engine::GameObject& root = engine::GameObject::Create("ItemBar");
    auto& animation = root.AddComponent<engine::Animation>();
    // Without this the slide could start as soon as the object is active, and its end would no
    // longer be timed from the page's request.
    animation.SetPlayAutomatically(false);
    for (const char* name : {"SlideInBarTop", "SlideOutBarTop"}) {
        auto clip = std::make_shared<engine::AnimationClip>(name, 1.0f);
        clip->AddEvent(1.0f, "AnimationEnded");
        animation.AddClip(clip, name);
    }
    auto& helper = root.AddComponent<AnimationHelper>();
    helper.anim = engine::Ref<engine::Animation>(animation);
    auto& bar = root.AddComponent<ItemBar>();
    bar.itemBarAnimationHelper = engine::Ref<AnimationHelper>(helper);
    ItemBar::instance = engine::Ref<ItemBar>(bar);
    mission->thisMission.type = MissionModes::DailyHunting;
    mission->thisMission.rewardID = 5;
    mission->thisMission.rewardQuant = 2;
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped during the slide" : "played out");
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        page->RunPostGameAnimation();
        // The slide starts with the sixth event, and PlayClip's last 0.3 s already belong to it.
        // The later steps bring it to 0.6 s, still short of the clip's 1 s, and then to 1.2 s,
        // past its end. The seventh event is not sent at all, so the end of the slide alone ends
        // the page.
        PlayClip(6);  // up to the second part, which reaches the items at once
        ASSERT_TRUE(page->isAnimatingItems) << "waiting for the slide";
        EXPECT_TRUE(page->animInProgress);
        if (skipped) {
            // No time is run between the press and the checks, so the skip has to end the wait
            // within the call itself.
            Global::onBackAction.Fire();
            EXPECT_FALSE(page->isAnimatingItems);
            EXPECT_FALSE(page->animInProgress);
            continue;
        }
        Run(0.3);
        EXPECT_TRUE(page->animInProgress) << "the slide has not ended";
        Run(0.6);
        EXPECT_FALSE(page->isAnimatingItems);
        EXPECT_FALSE(page->animInProgress);
    }
}

TEST_F(PostGameTest, ThePageCanBeLeftOnlyOnceItsAnimationsEnded) {
    ASSERT_NO_FATAL_FAILURE(Finish(false, LoseReason::UserCancel));
    page->RunPostGameAnimation();
    // Takes the place of the first clip event, which is why the loop further down starts at 1.
    page->AnimObjectiveCash();
    // 0.25 s lies within the 0.3 s wait, and the 0.1 s after it brings the total to 0.35 s, just
    // past it. Longer steps would miss the phase while it is active.
    Run(0.25);
    EXPECT_TRUE(page->expAnimActive) << "the experience phase waits its 0.3 s after the bar's end";
    EXPECT_FALSE(page->CanProceed());
    Run(0.1);
    EXPECT_FALSE(page->expAnimActive);
    for (int i = 1; i < 7; ++i) {
        page->CallMethod(kClipEvents[i]);
        Run(0.3);
    }
    EXPECT_FALSE(page->animInProgress);
    EXPECT_FALSE(page->expAnimActive);
    EXPECT_TRUE(page->CanProceed());
    controller->GoToMenu();
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "close MenuNEW"), recorder.calls.end())
        << "the mission controller may now leave";
    // The animations are over at this point, so the refusal can only come from the game status:
    // leaving needs both the ended page and the Postgame state.
    GameStatusHolder::gameStatus = GameStatus::Menu;
    EXPECT_FALSE(page->CanProceed()) << "only on the results";
}

// At the top rank the experience bar sends no end report; the page ends its
// experience phase itself, so it can still be left and the save lock is lifted.
TEST_F(PostGameTest, AMissionWonAtTheTopRankCanBeLeftAndLiftsTheSaveLock) {
    // Rank 1 gets no successor here, which makes it the top rank and the bar one that has nothing
    // left to fill.
    GameDataHolder::playerRanks.Add(1, PlayerRank{1, 0, 0, 1, 0, 5, 0});
    PlayerData::prefs().rank = 1;
    auto& bar = engine::GameObject::Create("TopBar").AddComponent<TopBarController>();
    bar.experienceBar = engine::Ref<BarMaskNew>(engine::GameObject::Create("Xp").AddComponent<BarMaskNew>());
    page->topBarController = engine::Ref<TopBarController>(bar);
    PlayerPrefsController::saveLock = true;
    const int xp = PlayerData::prefs().xp;
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    page->RunPostGameAnimation();
    PlayClip();
    Run(1);  // the bonus rows' count-ups
    EXPECT_EQ(PlayerData::prefs().xp, xp) << "no experience past the top rank";
    EXPECT_FALSE(page->expAnimActive);
    EXPECT_TRUE(page->CanProceed());
    EXPECT_FALSE(PlayerPrefsController::saveLock);
}

// The offer box's rows are optional content. With a gap in the boost rows
// (their cheapest price is looked up) and no currency pack, a won mission is
// still paid, before the box is set up, and the box alone goes.
TEST_F(PostGameTest, AWinIsCreditedBeforeTheOfferBoxAndAMissingBoxRowHidesOnlyTheBox) {
    auto& box = engine::GameObject::Create("Offer").AddComponent<PostGameSpecialOffer>();
    engine::GameObject& currency = engine::GameObject::Create("CurrencyPack");
    engine::GameObject& boost = engine::GameObject::Create("BoostPack");
    box.currencyOfferPack = engine::Ref<engine::GameObject>(currency);
    box.boostOfferPack = engine::Ref<engine::GameObject>(boost);
    page->postGameOffer = engine::Ref<PostGameSpecialOffer>(box);
    // Keys 0 and 2 leave 1 missing, so a lookup that walks the rows by number meets the gap in the
    // middle.
    for (const int key : {0, 2}) {
        auto row = std::make_shared<ShopItemData>();
        row->id = 40 + key;
        row->shopItemCost = 5;
        GameDataHolder::shopSpecialItems.Add(key, row);
    }
    const int gold = PlayerData::gold();
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    // Measured, not fixed at 100, because a win may pay more than the objective. The last check
    // uses this same amount to show that the animation adds nothing to what the set-up credited.
    const int credited = PlayerData::gold() - gold;
    EXPECT_GE(credited, 100) << "credited by the set-up";
    EXPECT_FALSE(currency.activeSelf());
    EXPECT_FALSE(boost.activeSelf());
    EXPECT_FALSE(box.buyAction) << "nothing to sell";
    page->RunPostGameAnimation();
    PlayClip();
    Run(1);
    EXPECT_TRUE(page->CanProceed());
    EXPECT_EQ(PlayerData::gold(), gold + credited);
}

// The box offers by the balances the player has, the mission's gold
// included: nothing of the page, the box neither, comes before the credit.
TEST_F(PostGameTest, TheOfferBoxChoosesByTheCreditedBalances) {
    auto& box = engine::GameObject::Create("Offer").AddComponent<PostGameSpecialOffer>();
    page->postGameOffer = engine::Ref<PostGameSpecialOffer>(box);
    auto special = std::make_shared<ShopItemData>();
    special->shopItemCost = 1;
    GameDataHolder::shopSpecialItems.Add(0, special);
    // Both the gold pack and the diamond pack are on sale, so the choice is made by the balances
    // and not by which row exists.
    for (const int id : {PostGameSpecialOffer::goldOfferID, PostGameSpecialOffer::diamondOfferID}) {
        auto row = std::make_shared<ShopItemData>();
        row->id = id;
        GameDataHolder::shopItems.Add(id, row);
    }
    // Gold a pack short of diamonds × "DiamondGoldMult" before the win's 100, past it after.
    PlayerData::SetDiamonds(10, false);
    // The win's 100 carries the gold from 50 below the threshold to at least 50 above it. A box
    // set up before the credit would see too little gold and choose differently; with plenty of
    // gold beside few diamonds it offers the diamond pack.
    PlayerData::SetGold(10 * PostGameSpecialOffer::kDiamondGoldMult.Get() - 50, false);
    PlayerData::prefs().ownedGuns.assign(PrefsContainer::kGunGroups, Constants::gunUpgradeCount);
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    ASSERT_TRUE(box.postGameOffer);
    EXPECT_EQ(box.postGameOffer->id, PostGameSpecialOffer::diamondOfferID);
}

// Ranks of 100, 200 and 300 experience; the bar of rank 1 fills over 100.
class PostGameExperienceTest : public PostGameTest {
protected:
    // Clears the table first so that no other ranks mix in. In each rank the second number is the
    // step and the third the total: 100, then 100 + 200 = 300, then 300 + 300 = 600. A win brings
    // 30 experience, so 40 stays within rank 1 and 90 goes past its end.
    PostGameExperienceTest() {
        GameDataHolder::playerRanks.Clear();
        GameDataHolder::playerRanks.Add(1, PlayerRank{1, 0, 0, 1, 0, 5, 0});
        GameDataHolder::playerRanks.Add(2, PlayerRank{2, 100, 100, 1, 0, 5, 0});
        GameDataHolder::playerRanks.Add(3, PlayerRank{3, 200, 300, 1, 0, 5, 0});
        GameDataHolder::playerRanks.Add(4, PlayerRank{4, 300, 600, 1, 0, 5, 0});
        mission->thisMission.xpSuccess = 30;
        MakeTopBar();
    }

    // Attaches the bar to whatever page is current, so it has to run after the page pointer is
    // set. The bar and its object are remembered because one test destroys them.
    void MakeTopBar() {
        topBarObject = &engine::GameObject::Create("TopBar");
        auto& bar = topBarObject->AddComponent<TopBarController>();
        xpBar = &engine::GameObject::Create("Xp").AddComponent<BarMaskNew>();
        bar.experienceBar = engine::Ref<BarMaskNew>(*xpBar);
        page->topBarController = engine::Ref<TopBarController>(bar);
    }

    // A new results page, as the next mission's scene has one.
    void MakePage() {
        // Does by hand what a new scene would: links the page to the mission and the controller
        // both ways and calls Init before the top bar is attached. The former page is not
        // destroyed here; a test that needs it gone does that first.
        engine::GameObject& object = engine::GameObject::Create("PostGame2");
        page = &object.AddComponent<PostGameController>();
        page->mapInitializer = mission;
        controller->postGameController = page;
        page->Init();
        MakeTopBar();
    }

    engine::GameObject* topBarObject = nullptr;
    BarMaskNew* xpBar = nullptr;
};

// The launch's save lock goes on every path that ends the page: to its end,
// skipped before or after the clip's first event, and at the top rank.
TEST_F(PostGameExperienceTest, EveryPathThatEndsThePageLiftsTheSaveLock) {
    struct Case {
        const char* name;
        int eventsBeforeSkip;  // 7: the whole clip
        bool topRank;
    };
    const Case cases[] = {{"runs to its end", 7, false},
                          {"skipped before the first clip event", 0, false},
                          {"skipped after the first clip event", 1, false},
                          {"skipped after the organ count-ups", 5, false},
                          {"top rank, skipped after the first clip event", 1, true},
                          {"top rank, to its end", 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePage();
        // Rank 4 is the last in the table, so its bar has no next rank to fill towards and the
        // page must end the experience phase without it.
        PlayerData::prefs().rank = c.topRank ? 4 : 1;
        PlayerPrefsController::saveLock = true;  // set by the launch
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        page->RunPostGameAnimation();
        PlayClip(c.eventsBeforeSkip);
        if (c.eventsBeforeSkip < 7) Global::onBackAction.Fire();
        Run(3);
        EXPECT_TRUE(page->CanProceed());
        EXPECT_FALSE(PlayerPrefsController::saveLock);
    }
}

// The experience is in the set-up's save, before any count-up; the bar starts
// from what it showed before and ends on the stored value, whatever the path.
TEST_F(PostGameExperienceTest, TheExperienceIsStoredByTheSetUpAndEveryPathEndsOnTheSameRecord) {
    struct Case {
        const char* name;
        int eventsBeforeSkip;  // 7: the whole clip
        bool midCountUp;
    };
    const Case cases[] = {{"runs to its end", 7, false},
                          {"skipped before the first count-up", 0, false},
                          {"skipped during the objective count-up and the fill", 0, true},
                          {"skipped after the organ count-ups", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsContainer& record = PlayerData::prefs();
        record.rank = 1;
        record.xp = 40;
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        EXPECT_EQ(record.xp, 70) << "stored by the set-up";
        // Puts the bar on the stored 70 of 100, ahead of the animation. The page has to set it
        // back to the 40 the player last saw, or there would be no fill to watch.
        xpBar->QuickScale(0.7f);  // the bar's activation shows the record
        page->RunPostGameAnimation();
        EXPECT_NEAR(xpBar->actualValue, 0.4f, 1e-5f) << "the fill starts from the shown value";
        PlayClip(c.eventsBeforeSkip);
        if (c.midCountUp) {
            page->CallMethod(kClipEvents[c.eventsBeforeSkip]);
            Run(0.1);
            ASSERT_TRUE(page->isAnimatingRewards);
        }
        if (c.eventsBeforeSkip < 7) Global::onBackAction.Fire();
        Run(1.5);
        // 40 + 30 = 70; experience added again by the fill or by the skip would show as 100.
        EXPECT_EQ(record.xp, 70) << "counted once";
        EXPECT_EQ(record.rank, 1);
        EXPECT_NEAR(xpBar->actualValue, 0.7f, 1e-5f);
        EXPECT_TRUE(page->CanProceed());
    }
}

// The page goes during the count-up, before the bar reached the rank: the
// stored experience holds the mission once, and the next fill of the bar, on
// the next results page, brings the one rank-up it is owed.
TEST_F(PostGameExperienceTest, APageDroppedBeforeItsRankUpLeavesTheRankUpToTheNextFillOnce) {
    PrefsContainer& record = PlayerData::prefs();
    record.rank = 1;
    record.xp = 90;
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    // 90 + 30 = 120 is already past the 100 of the second rank, yet the rank stays 1: the rise is
    // given when the bar's fill reaches it, not when the experience is stored.
    EXPECT_EQ(record.xp, 120);
    page->RunPostGameAnimation();
    page->CallMethod(kClipEvents[0]);
    Run(0.1);
    ASSERT_TRUE(page->isAnimatingRewards) << "caught in the count-up";
    // As a game ended there: the page and its bars go, nothing of them runs on.
    engine::Destroy(page->gameObject());
    engine::Destroy(*topBarObject);
    engine::Destroy(xpBar->gameObject());
    Run(1.5);
    EXPECT_EQ(record.xp, 120) << "nothing added as the page went";
    EXPECT_EQ(record.rank, 1) << "the fill never reached the rank";

    // The next mission adds its own 30, so 120 becomes 150. The fill on this page crosses 100 and
    // pays the rank-up the dropped page left behind.
    MakePage();
    ASSERT_NO_FATAL_FAILURE(Finish(true));
    EXPECT_EQ(record.xp, 150);
    page->RunPostGameAnimation();
    PlayClip();
    Run(2);
    EXPECT_EQ(record.rank, 2) << "one rank-up: 150 is short of the third rank's 300";
    EXPECT_EQ(record.xp, 150);
}

// Once the page's animations are over the back key leads to the menu; while
// a rank-up is owed its popup comes first and its claim hands the key over.
TEST_F(PostGameExperienceTest, TheEndOfTheAnimationsHandsTheBackKeyToTheMenuOnce) {
    struct Case {
        const char* name;
        int eventsBeforeSkip;  // 7: the whole clip
        int xp;
        bool toMenu;
    };
    // 40 ends at 70 with no rank-up, so the key is free for the menu. 90 ends at 120, past rank 1,
    // so the key must not close the page yet.
    const Case cases[] = {{"played out", 7, 40, true},
                          {"skipped", 1, 40, true},
                          {"a rank-up is owed: its popup comes first", 7, 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().rank = 1;
        PlayerData::prefs().xp = c.xp;
        recorder.calls.clear();
        // Drops handlers left by the row before, which would otherwise answer this row's presses
        // and spoil the count of closes.
        Global::onBackAction.Clear();
        ASSERT_NO_FATAL_FAILURE(Finish(true));
        page->RunPostGameAnimation();
        PlayClip(c.eventsBeforeSkip);
        if (c.eventsBeforeSkip < 7) Global::onBackAction.Fire();
        Run(1.5);
        // Checked only where the menu comes next; with a rank-up owed the page may still be
        // waiting for its popup.
        if (c.toMenu) {
            ASSERT_TRUE(page->CanProceed());
        }
        // One press after the end: it must close the results exactly once where the menu comes
        // next, and not at all while the rank-up popup has priority.
        Global::onBackAction.Fire();
        const auto closes = std::count(recorder.calls.begin(), recorder.calls.end(), "close MenuNEW");
        EXPECT_EQ(closes, c.toMenu ? 1 : 0);
        GameStatusHolder::gameStatus = GameStatus::Postgame;
    }
}

TEST_F(PostGameTest, ARestartFromThePageRaisesTheRestartEventOnce) {
    // A lost mission is the starting point. The restart is asked for only after CanProceed holds,
    // and the counter shows that a single request raises a single event.
    int raised = 0;
    GameController::RestartGame.Add("test", [&raised] { ++raised; });
    ASSERT_NO_FATAL_FAILURE(Finish(false, LoseReason::PreysEscaped));
    page->RunPostGameAnimation();
    PlayClip();
    Run(1);
    ASSERT_TRUE(page->CanProceed());
    page->TryRestart();
    EXPECT_EQ(raised, 1);
}

}  // namespace
