// The mission timer and the end bonuses: the countdown follows the slower of
// the Global and Enemy timelines, flashes in its last 11 s and loses the
// mission when the time is up; the time bonus is kept by a win in time and
// stops counting once the end is decided.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/mission/mission_scene.h"

namespace missiontest {
namespace {

using Timelines = TimeManager::Timelines;

// Adds the one system the scene lacks, a timer, and connects it to the controller.
class MissionTimerTest : public MissionScene {
protected:
    MissionTimerTest() {
        engine::GameObject& object = engine::GameObject::Create("Timer");
        // Starts switched off, so a running timer is proof that the controller started it.
        object.SetActive(false);
        timer = &object.AddComponent<MissionTimer>();
        controller->missionTimer = timer;
    }
    // The time limit and the bonus time have to be in the mission's data before Bonuses::Init and
    // before SwitchToGameGUI, which starts the count.
    void StartPlay(int timeForKill, MissionModes type = MissionModes::Mission) {
        // One kill of two targets wins and leaves a target over, so a win here keeps the lose
        // reason at NotDefined.
        Arm(2, 1, HitBoxType::Any, type);
        mission->thisMission.timeForKill = timeForKill;
        mission->thisMission.timeBonus = 30;
        bonuses->Init();
        controller->SwitchToGameGUI();
    }

    MissionTimer* timer = nullptr;
};

// Both the mode and the limit decide: a main mission with a limit of 0 runs none, and neither does
// a boss mission with 120.
TEST_F(MissionTimerTest, OnlyTimedModesRunATimer) {
    struct Case {
        const char* name;
        MissionModes type;
        int timeForKill;
        bool runs;
    };
    const Case cases[] = {
        {"a main mission", MissionModes::Mission, 60, true},
        {"a main mission without a limit", MissionModes::Mission, 0, false},
        {"a boss mission", MissionModes::Boss, 120, false},
        {"a daily hunt", MissionModes::DailyHunting, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a row that expects no timer could find the one left running by the row
        // before.
        timer->gameObject().SetActive(false);
        StartPlay(c.timeForKill, c.type);
        EXPECT_EQ(GameController::HaveMissionTimer(), c.runs);
        EXPECT_EQ(timer->gameObject().activeSelf(), c.runs);
    }
}

TEST_F(MissionTimerTest, TimeUpLosesTheMissionOneSecondLater) {
    StartPlay(2);
    // With a limit of 2 s the checks fall at 1.9 s, still open, and at 2.1 s, decided. The
    // hand-over is due a second after the decision: at 3.0 s the game is still in play, at 3.2 s
    // it is not.
    Run(1.9);
    EXPECT_FALSE(progress->waitingForLevelEnd);
    Run(0.2);
    EXPECT_TRUE(progress->waitingForLevelEnd);
    EXPECT_EQ(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::TimeEnded);
    EXPECT_FALSE(controller->backActionEnabled);
    Run(0.9);
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    Run(0.2);
    EXPECT_NE(GameStatusHolder::gameStatus, GameStatus::Ingame);
}

// After a paid respawn the timer still holds its expired count until play begins again. That old
// count must not lose the mission a second time.
TEST_F(MissionTimerTest, AnExpiredCountDecidesNothingOutsidePlay) {
    StartPlay(1);
    Run(1.5);
    ASSERT_TRUE(progress->waitingForLevelEnd);
    // Reaches 3 s in all, past the decision at 1 s and its hand-over at 2 s.
    Run(1.5);  // the results, then a paid respawn resets the mission
    GameStatusHolder::saveProgress = true;
    mission->SwitchToPreGameRestart();
    Run(0.5);
    EXPECT_FALSE(progress->waitingForLevelEnd) << "not lost again on the pre-game page";
    // The return to play is what sets the count back to 0.
    controller->SwitchToGameGUI();
    EXPECT_FLOAT_EQ(timer->time, 0);
}

TEST_F(MissionTimerTest, AKillInTimeStandsAgainstTheTimer) {
    StartPlay(1);
    Run(0.99);
    ASSERT_TRUE(progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16));
    // Carries the clock to 1.49 s, past the limit of 1 s, so the timer has its chance to overrule
    // the win.
    Run(0.5);
    EXPECT_TRUE(GameStatusHolder::levelCompleted);
    EXPECT_EQ(GameStatusHolder::loseReason, GameStatusHolder::LoseReason::NotDefined);
}

// The smaller of the two scales is the timer's speed: with 1 and 0.2, one second adds 0.2.
TEST_F(MissionTimerTest, TheTimerFollowsTheSlowerTimeline) {
    struct Case {
        const char* name;
        float global, enemy;
        float elapsedPerSecond;
    };
    const Case cases[] = {
        {"both at speed", 1, 1, 1},
        {"a QTE stops the enemies", 1, 0, 0},
        {"a kill cam at 0.2", 1, 0.2f, 0.2f},
        {"a popup freezes the game", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlay(600);
        TimeManager::Instance()->SetTimeScale(Timelines::Global, c.global);
        TimeManager::Instance()->SetTimeScale(Timelines::Enemy, c.enemy);
        const float before = timer->time;
        Run(1);
        // The tolerance leaves room for a frame of 1/60 s, about 0.017, at either speed.
        EXPECT_NEAR(timer->time - before, c.elapsedPerSecond, 0.03f);
        // The scales belong to a shared manager and would slow the next row.
        TimeManager::Instance()->ResetTimelines();
    }
}

TEST_F(MissionTimerTest, TheLastElevenSecondsFlash) {
    StartPlay(600);
    // `time` counts up, so the time left is the limit minus it: 588.9 of 600 leaves 11.1 s. Blink
    // is called directly, with no frames in between that would move the count.
    timer->time = 600 - 11.1f;
    for (int i = 0; i < 3; ++i) {
        timer->Blink();
        EXPECT_FALSE(timer->red) << "steady above 11 s";
    }
    // Exactly 11 s left already flashes. Which colour comes first is left open; only the change
    // between two calls is checked.
    timer->time = 600 - 11;
    timer->Blink();
    const bool first = timer->red;
    timer->Blink();
    EXPECT_NE(timer->red, first) << "flips on every update";
}

TEST_F(MissionTimerTest, TheTimeBonusIsKeptByAWinInTimeAndStopsOnceDecided) {
    StartPlay(600);
    Run(29);
    ASSERT_TRUE(progress->UpdateMissionProgress(kPreyID, HitBoxType::BodyShot, 16));
    // Would bring the count to 34 s, past the bonus time of 30, if it went on after the win at 29
    // s.
    Run(5);
    EXPECT_TRUE(Bonuses::timeBonusActive);
    EXPECT_LT(bonuses->timer, 29.5f) << "no counting once the end is decided";

    ResetHandler::ResetAll();
    StartPlay(600);
    // The second half lets the 30 s pass with no decision, so the bonus is lost.
    Run(30.1);
    EXPECT_FALSE(Bonuses::timeBonusActive);
    Bonuses::DisableAccuracyBonus();
    EXPECT_FALSE(Bonuses::IsAnyActive());
    // Brings back both bonuses, the one that ran out and the one that was switched off.
    controller->SwitchToGameGUI();  // a restart or a paid respawn
    EXPECT_TRUE(Bonuses::timeBonusActive);
    EXPECT_TRUE(Bonuses::accuracyBonusActive());
}

}  // namespace
}  // namespace missiontest
