// The standard rater as the game uses it: the scene-surviving object, the
// stored answers read back and flushed, the not-now limit that disables for
// good, the three answers given on the shipped rating popup (with the
// thank-you panel after a low rating and the report on coming back from the
// store after a high one), the four standard conditions on the start-up's
// session counter and the game count, and the window's readiness.

#include "game/services/quorrel_app_rater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/player_data.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_status_holder.h"
#include "game/services/rater_window.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "tests/services/rater_test_support.h"

namespace {

using rater_testing::AppRaterController;
using Vexmo::Rater::RaterShowResult;

// Each test starts from fresh saved state with the content registered, the game status set to the
// menu and one frame already run. The helpers share two fields: popups gives Window() and
// PopupOpen() their view of the popup manager, and reports collects what the rater sends to
// analytics.
class QuorrelAppRaterTest : public rater_testing::RaterTest {
protected:
    QuorrelAppRaterTest() {
        content::RegisterContent();
        LoadFresh();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        popups = PopupHelper::Instance();
        engine.RunFrame();
    }
    // The game status is static and would otherwise carry over into the next test. The base
    // fixture's destructor runs after this one and resets the web answers and the application.
    ~QuorrelAppRaterTest() override { GameStatusHolder::ResetForTesting(); }

    // The rater initialised with the shipped values, its reports recorded.
    QuorrelAppRater& Rater(int sessions = 3, int games = 2) {
        // Both counters are set before Init. The defaults of 3 sessions and 2 games exactly meet
        // the shipped targets, so a test that passes no arguments has its conditions satisfied and
        // can look at another reason for showing or refusing.
        PlayerData::prefs().sessionCntRater = sessions;
        PlayerData::gameCount = games;
        QuorrelAppRater& rater = *QuorrelAppRater::Instance();
        rater.Init();
        // Records the joined event name instead of the raw pair, so tests compare strings such as
        // "apprater.rater_low". The lambda holds this fixture's pointer and must not be called
        // once the fixture is gone.
        rater.SetAnalyticsAction([this](const std::string& category, const std::string& action) {
            reports.push_back(QuorrelAppRater::EventName(category, action));
        });
        return rater;
    }
    // Waits for popup animations for at most 120 frames, then runs one more. Reaching the limit is
    // not a failure here; the caller's next expectation has to notice it.
    void Settle() {
        for (int i = 0; i < 120 && !PopupHelper::CheckAnimCnt(); ++i) engine.RunFrame();
        engine.RunFrame();
    }
    // Gives null both when the popup manager has no "RaterPopup" entry and when the entry's object
    // is empty, so callers assert on the result before using it.
    [[nodiscard]] RaterWindow* Window() const {
        const auto found = popups->popups.find("RaterPopup");
        if (found == popups->popups.end() || !found->second) return nullptr;
        return found->second->GetComponent<RaterWindow>();
    }
    // Presses a button of the open popup as the pad's accept does, then lets the call run.
    void Press(engine::GameObject& panel, const char* button) {
        // An ASSERT in this helper returns from Press only. The calling test carries on, and its
        // own expectations then run against a popup nobody answered.
        engine::Transform* found = panel.transform().Find(button);
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->gameObject().GetComponent<PopupButton>()->Accept()) << button;
        // The button's call needs a frame to run. Without it, Settle could find its condition
        // already true before the answer had started a closing animation.
        engine.RunFrame();
        Settle();
    }
    [[nodiscard]] bool PopupOpen() const { return popups->anyPopupActive(); }

    PopupHelper* popups = nullptr;
    // Event names in the order they arrive. A test that loops over cases has to clear them itself.
    std::vector<std::string> reports;
};

// The second Instance call and the lookup by name must both lead to the first object, which shows
// that asking again makes no second rater.
TEST_F(QuorrelAppRaterTest, TheRaterLivesOnOneSceneSurvivingObject) {
    QuorrelAppRater* rater = QuorrelAppRater::Instance();
    ASSERT_NE(rater, nullptr);
    EXPECT_EQ(rater->gameObject().name(), "StandardRater");
    EXPECT_EQ(QuorrelAppRater::Instance(), rater);
    EXPECT_EQ(engine::GameObject::Find("StandardRater"), &rater->gameObject());
}

TEST_F(QuorrelAppRaterTest, StoredAnswersReadBackOnlyAnExactOneAsRated) {
    struct Case {
        const char* name;
        int rater;
        int skips;
        RaterShowResult result;
    };
    // The limit is 3, so two skips still allow the prompt, while -1 is the stored mark for
    // disabled. When both answers are stored, the rated one decides the result, as the last case
    // shows.
    const Case cases[] = {{"fresh", 0, 0, RaterShowResult::Ok},
                          {"rated", 1, 0, RaterShowResult::AlreadyRated},
                          {"a stored 2", 2, 0, RaterShowResult::Ok},
                          {"skipped twice", 0, 2, RaterShowResult::Ok},
                          {"disabled by skips", 0, -1, RaterShowResult::SkippedTooManyTimes},
                          {"rated and disabled", 1, -1, RaterShowResult::AlreadyRated}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored answers are written after the reset and before Rater() initialises, so each
        // case starts the controller anew with its own values in place.
        AppRaterController::ResetForTesting();
        engine::Prefs::SetInt("Rater", c.rater);
        engine::Prefs::SetInt("RaterSkips", c.skips);
        QuorrelAppRater& rater = Rater();
        EXPECT_EQ(rater.HasRatedAlready(), c.rater == 1);
        EXPECT_EQ(QuorrelAppRater::GetDebugResultForTrigger("show_apprater_1"), c.result);
        // CanShow must agree with the debug result: true for Ok and false for each refusal in the
        // table.
        EXPECT_EQ(QuorrelAppRater::CanShow("show_apprater_1"), c.result == RaterShowResult::Ok);
    }
}

TEST_F(QuorrelAppRaterTest, TheNotNowLimitDisablesForGoodAndALimitOfNoneStoresNothing) {
    QuorrelAppRater& rater = Rater();
    std::vector<int> stored;
    for (int i = 0; i < 3; ++i) {
        // The count is taken anew before each answer, so exactly one save must belong to that
        // NoAction call. An answer left unsaved could be lost if the game were closed.
        const int saves = engine::Prefs::SaveCount();
        rater.NoAction();
        EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1) << "flushed at once";
        stored.push_back(engine::Prefs::GetInt("RaterSkips"));
        if (i == 0) {
            EXPECT_NE(rater.GetDebugString().find("\nSkips to disable: 1/3"), std::string::npos);
        }
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, -1})) << "the third of three disables";
    // The third answer is reported like the first two, although it stores -1 instead of a count.
    EXPECT_EQ(reports, (std::vector<std::string>(3, "apprater.rater_later")));
    EXPECT_EQ(QuorrelAppRater::GetDebugResultForTrigger("show_apprater_1"),
              RaterShowResult::SkippedTooManyTimes);

    // A later configuration that raises the limit does not bring the prompt back.
    auto raised = rater_testing::Configuration({{"apprater_not_now_never_show", "10"}});
    // The stored value is now -1, not a count of 3, so there is nothing to compare with the new
    // limit of 10. The debug text shows the new limit but still says disabled.
    AppRaterController::LoadValues(raised);
    EXPECT_TRUE(rater.HasSkippedTooMuchTimes());
    EXPECT_NE(rater.GetDebugString().find("\nSkips to disable: Disabled (10)"), std::string::npos);

    // The stored -1 must be deleted as well as the controller reset, or the second half would
    // start out disabled.
    engine::Prefs::DeleteAll();
    AppRaterController::ResetForTesting();
    QuorrelAppRater& unlimited = Rater();
    // The limit is the text "0", not an empty string, because Configuration removes a key whose
    // override is empty. It is loaded after Rater() so that it takes the place of the shipped
    // limit.
    AppRaterController::LoadValues(rater_testing::Configuration({{"apprater_not_now_never_show", "0"}}));
    const int saves = engine::Prefs::SaveCount();
    for (int i = 0; i < 4; ++i) unlimited.NoAction();
    // The key must be absent altogether; a stored 0 would read back the same through Skips() but
    // would fail here.
    EXPECT_FALSE(engine::Prefs::HasKey("RaterSkips"));
    EXPECT_EQ(engine::Prefs::SaveCount(), saves) << "nothing stored, so the next run may ask again";
    EXPECT_EQ(unlimited.Skips(), 0);
    EXPECT_NE(unlimited.GetDebugString().find("\nSkips to disable: Not used"), std::string::npos);
}

TEST_F(QuorrelAppRaterTest, EachAnswerOnTheRatingPopup) {
    struct Case {
        const char* name;
        const char* button;
        int rater;
        int skips;
        bool thanksShown;
        std::vector<std::string> reports;
        std::vector<std::string> opened;
    };
    // Low and high both store 1 as rated and leave the skips at 0. Only low swaps to the thank-you
    // panel, and only high opens the store link.
    const Case cases[] = {
        {"not now", "NotNowButton", 0, 1, false, {"apprater.rater_later"}, {}},
        {"low", "LowButton", 1, 0, true, {"apprater.rater_low"}, {}},
        {"high",
         "HighButton",
         1,
         0,
         false,
         {"apprater.rater_high"},
         {"market://details?id=com.example.hunt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRaterController::ResetForTesting();
        engine::Application::ResetForTesting();
        // Made again after the application's reset, so that each case has a reachable network and
        // not just the first.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Without this, the 1 stored by the low case would make the high case count as already
        // rated, and its Show would be refused.
        engine::Prefs::DeleteAll();
        reports.clear();
        Rater();
        ASSERT_TRUE(QuorrelAppRater::Show(QuorrelAppRater::kResultsTrigger));
        Settle();
        RaterWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PopupOpen());
        EXPECT_TRUE(window->raterWindow->activeSelf());
        EXPECT_FALSE(window->thanksWindow->activeSelf());

        Press(*window->raterWindow, c.button);
        EXPECT_EQ(engine::Prefs::GetInt("Rater"), c.rater);
        EXPECT_EQ(engine::Prefs::GetInt("RaterSkips"), c.skips);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(engine::Application::OpenedUrls(), c.opened);
        EXPECT_EQ(PopupOpen(), c.thanksShown) << "only the thank-you panel keeps the popup open";
        EXPECT_EQ(window->thanksWindow->activeSelf(), c.thanksShown);
        // Closing the popup does not switch the panels: after not now or high the rating panel is
        // still marked active inside the closed popup. Only a low rating turns it off.
        EXPECT_EQ(window->raterWindow->activeSelf(), !c.thanksShown);
        if (c.thanksShown) {
            Press(*window->thanksWindow, "OkButton");
            EXPECT_FALSE(PopupOpen());
        }
        // In the not-now case one skip of three is stored and nothing is rated, so the refusal
        // there can only come from the prompt having been shown in this run.
        EXPECT_FALSE(QuorrelAppRater::Show(QuorrelAppRater::kResultsTrigger)) << "once a run";
        PopupHelper::ClosePopup(false, "", true);
        Settle();
        engine::Destroy(window->gameObject());  // the next run makes its popup afresh
    }
}

TEST_F(QuorrelAppRaterTest, ComingBackFromTheStoreAfterAHighRatingIsReportedOnce) {
    QuorrelAppRater& rater = Rater();
    engine.RunFrame();  // the engine tells running components of pauses
    engine.Pause(true);
    engine.Pause(false);
    EXPECT_TRUE(reports.empty()) << "nothing before a high rating";
    // From here a return to the game counts as coming back from the store. The pause and resume
    // before it must leave no report, which ties the event to the high rating.
    rater.HighAction();
    EXPECT_EQ(reports, std::vector<std::string>{"apprater.rater_high"});
    engine.Pause(true);
    EXPECT_EQ(reports.size(), 1U) << "going away reports nothing";
    engine.Pause(false);
    // A second trip away and back must add nothing: the first return used up the report.
    engine.Pause(true);
    engine.Pause(false);
    EXPECT_EQ(reports, (std::vector<std::string>{"apprater.rater_high", "apprater.rater_came_back_high"}));
}

TEST_F(QuorrelAppRaterTest, TheStandardConditionsReadTheSessionCounterAndTheGameCount) {
    struct Case {
        const char* name;
        int sessions;
        int games;
        RaterShowResult result;
    };
    // The shipped targets: 3 sessions, 2 games, balance and wins in a row 0.
    const Case cases[] = {{"too few sessions", 2, 5, RaterShowResult::ConditionsNotSatisfied},
                          {"too few games", 3, 1, RaterShowResult::ConditionsNotSatisfied},
                          {"both reached", 3, 2, RaterShowResult::Ok},
                          {"both passed", 9, 4, RaterShowResult::Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRaterController::ResetForTesting();
        Rater(c.sessions, c.games);
        EXPECT_EQ(QuorrelAppRater::GetDebugResultForTrigger("show_apprater_1"), c.result);
    }
    AppRaterController::ResetForTesting();
    // Rater() is not used here because it would overwrite the session counter. Starting from 0,
    // CountSession makes it 1 before Init, and the debug text then shows 1 against the target of 3
    // as False.
    PlayerData::prefs().sessionCntRater = 0;
    StartupServices().CountSession();
    QuorrelAppRater::Instance()->Init();
    const std::string text = QuorrelAppRater::Instance()->GetDebugString();
    EXPECT_NE(text.find("apprater_cond_gamesession => 1 [GEqualThan] 3 = False\n"), std::string::npos)
        << "the first run is counted before the rater starts\n"
        << text;
    // A target of 0 is met by a value of 0, since the comparison is greater than or equal. These
    // two conditions therefore do not hold the prompt back.
    EXPECT_NE(text.find("apprater_cond_minimum_game_balance => 0 [GEqualThan] 0 = True\n"),
              std::string::npos);
    EXPECT_NE(text.find("apprater_cond_minimum_win_in_row => 0 [GEqualThan] 0 = True\n"), std::string::npos);
}

TEST_F(QuorrelAppRaterTest, TheWindowIsReadyWhenThePopupManagerHasARatingTemplate) {
    Rater();
    EXPECT_TRUE(QuorrelAppRater::CanShowRaterWindow());
    // Sessions and games already meet their targets, so taking the template away is the one change
    // that turns the result into WindowNotReady. Show must then refuse without opening a popup.
    popups->raterPopup = nullptr;
    EXPECT_FALSE(QuorrelAppRater::CanShowRaterWindow());
    EXPECT_EQ(QuorrelAppRater::GetDebugResultForTrigger("show_apprater_1"), RaterShowResult::WindowNotReady);
    EXPECT_FALSE(QuorrelAppRater::Show("show_apprater_1"));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(QuorrelAppRater::EventName("rater", "low"), "apprater.rater_low");
}

}  // namespace
