// The rater sample: its buttons change the sample's counters, the boxes show
// the rater's decision for each trigger, a trigger whose conditions hold
// opens the sample's window, and "Reset" forgets the player's answers.

#include "game/tools/rater_example.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "game/services/app_rater_controller.h"
#include "game/services/session_info.h"
#include "tests/services/rater_test_support.h"

namespace {

using Vexmo::Rater::Controller::AppRaterController;
using Vexmo::Rater::Example::RaterExample;
using Vexmo::Rater::Example::SessionInfo;
using Vexmo::Rater::Example::StandardRater;

// Drives the sample only through its on-screen buttons and reads the result from its boxes, the
// static counters and the stored preferences. Each test calls Started first, which sets up window,
// sample and configuration.
class RaterExampleTest : public rater_testing::RaterTest {
protected:
    RaterExampleTest() { engine::ImmediateGui::EnsureInstalled(); }

    RaterExample& Started() {
        window = engine::GameObject::Create("RaterWindow");
        // The window starts hidden, so finding it active later proves that a trigger opened it.
        window->SetActive(false);
        auto& sample = engine::GameObject::Create("RaterExample").AddComponent<RaterExample>();
        sample.raterWindow = *window;
        engine.RunFrame();
        // Only show_apprater_1 is configured, and it asks for one session, two games and a balance
        // of at least one. The sample has already run a frame, so it must pick up values that
        // arrive late.
        AppRaterController::LoadValues(
            rater_testing::Configuration({{"apprater_trigger", "show_apprater_1"},
                                          {"apprater_cond_gamesession", "1"},
                                          {"apprater_cond_game_counter", "2"},
                                          {"apprater_cond_minimum_game_balance", "1"}}));
        engine.RunFrame();
        return sample;
    }
    // Runs two frames, so that the click is handled and the boxes are drawn again with the new
    // values before a test reads them.
    void Press(const char* label) {
        engine::ImmediateGuiTester::ClickButton(label);
        engine.RunFrame();
        engine.RunFrame();
    }
    static bool Shows(const std::string& text) { return engine::ImmediateGuiTester::Find(text) != nullptr; }

    engine::Ref<engine::GameObject> window;
};

TEST_F(RaterExampleTest, TheCounterButtonsMoveSessionInfo) {
    (void)Started();
    // Three wins and one loss make four games and a balance of 3 - 1 = 2, and the loss sets the
    // row of wins back to 0. "Add" accounts for the one session.
    for (int i = 0; i < 3; ++i) Press("Add game win");
    Press("Add game lose");
    Press("Add");
    EXPECT_EQ(SessionInfo::Session, 1);
    EXPECT_EQ(SessionInfo::GameCounter, 4);
    EXPECT_EQ(SessionInfo::GameBalance, 2);
    EXPECT_EQ(SessionInfo::WonInARow, 0);
    EXPECT_TRUE(Shows("gameCounter: 4"));
    EXPECT_TRUE(Shows("gameBalance: 2"));
    EXPECT_TRUE(Shows("wonInARow: 0"));
}

TEST_F(RaterExampleTest, TheTriggerBoxesShowTheDecisionAndATriggerOpensTheWindow) {
    (void)Started();
    EXPECT_TRUE(Shows("trigger show_apprater_1: ConditionsNotSatisfied"));
    // The second trigger is absent from the configuration, so it is reported as inactive rather
    // than as short of its conditions.
    EXPECT_TRUE(Shows("trigger show_apprater_2: InactiveTrigger"));

    // One session and two wins give 1 session, 2 games and a balance of 2, just enough for every
    // condition.
    Press("Add");
    Press("Add game win");
    Press("Add game win");
    EXPECT_TRUE(Shows("trigger show_apprater_1: Ok"));
    Press("rater trigger: show_apprater_1");
    EXPECT_TRUE(window->activeSelf()) << "the sample's window stands for the prompt";
}

TEST_F(RaterExampleTest, ResetClearsTheCountersAndTheStoredAnswers) {
    (void)Started();
    Press("Add game win");
    StandardRater::Instance()->HighAction();
    // Makes sure an answer is really stored; without it, the check after the reset would pass on
    // an empty store.
    ASSERT_TRUE(engine::Prefs::HasKey("Rater"));
    const int saves = engine::Prefs::SaveCount();
    Press("Reset");
    EXPECT_EQ(SessionInfo::GameCounter, 0);
    EXPECT_EQ(SessionInfo::WonInARow, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Rater")) << "a rated prompt may show in the next run";
    // Removing the key is not enough: the reset must also save, or the old answer could return in
    // the next run.
    EXPECT_GT(engine::Prefs::SaveCount(), saves);
}

}  // namespace
