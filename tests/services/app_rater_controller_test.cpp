// The rater's decision and configuration: values loaded from the project
// parameters and replaced at every load, the remote document adopted only
// when it holds every required key, the download's outcomes through the
// in-process web answers, the decision's order of tests one row per result,
// one launch a run, and the debug text.

#include "game/services/app_rater_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/web/web_request.h"
#include "game/services/download_manager.h"
#include "tests/services/rater_test_support.h"

namespace {

using rater_testing::AppRaterController;
using rater_testing::Configuration;
using rater_testing::Document;
using rater_testing::kConfigUrl;
using Vexmo::Rater::RaterResult;
using Vexmo::Rater::RaterShowResult;
using Vexmo::Rater::Controller::ConditionOperator;
using Vexmo::Rater::Controller::DownloadManager;

// Drives the static rater through its public calls and reads the outcome back from the decision,
// the review address, the download flags and the debug text. The usual path is LoadValues, then
// SetCondition for the getters, then possibly Download, and last a question to
// CanShowRaterForTrigger. Configuration, conditions and the shown flag are static state that
// outlives a single call, so case tables that need a fresh start call ResetGameStatics in each
// round. Tests that load twice without a reset do so to see what a later load replaces.
class AppRaterControllerTest : public rater_testing::RaterTest {
protected:
    // The condition's line of the debug text, without its name.
    static std::string ConditionLine(const std::string& name) {
        const std::string text = AppRaterController::GetDebugString();
        // The separator is part of the search and four characters long, which is the 4 added
        // below. For apprater_cond_level, 19 characters, the value starts 23 after the match and
        // the result reads like "12 [Equal] 12 = True".
        const size_t at = text.find(name + " => ");
        if (at == std::string::npos) return "(none)";
        const size_t from = at + name.size() + 4;
        // If no newline follows, find gives npos and the count is still huge, so substr takes the
        // rest of the text.
        return text.substr(from, text.find('\n', from) - from);
    }
    // Joins category and action with the same bar the configuration uses, so an expected value
    // reads like the text it was loaded from; a result without an event becomes "(none)".
    static std::string Event(RaterResult result) {
        const auto event = AppRaterController::GetAnalyticsEventFor(result);
        return event ? event->category + "|" + event->action : "(none)";
    }
    void Download(const engine::WebAnswer& answer) {
        // The answer and the address have to be in place before DownloadConfig starts the request,
        // and the callers look at the flags only after FinishDownload.
        engine::WebAnswers::Answer(kConfigUrl, answer);
        AppRaterController::SetConfigUrlOverride(kConfigUrl);
        AppRaterController::DownloadConfig();
        FinishDownload();
    }
};

TEST_F(AppRaterControllerTest, ConditionKeysAreStoredByTheLookOfTheirTextAndBecomeRequired) {
    // Three kinds of target come out of plain text: "true" and "false" become booleans, "12" an
    // integer, and "yes" stays text. The getter's type has to match, so the integer getter for the
    // word finds no target and its line shows null.
    AppRaterController::LoadValues(Configuration({{"apprater_cond_flag", "true"},
                                                  {"apprater_cond_off", "false"},
                                                  {"apprater_cond_level", "12"},
                                                  {"apprater_cond_word", "yes"}}));
    AppRaterController::SetCondition(
        "apprater_cond_flag", [] { return true; }, ConditionOperator::Equal);
    AppRaterController::SetCondition(
        "apprater_cond_off", [] { return false; }, ConditionOperator::Equal);
    AppRaterController::SetCondition(
        "apprater_cond_level", [] { return 12; }, ConditionOperator::Equal);
    AppRaterController::SetCondition(
        "apprater_cond_word", [] { return 1; }, ConditionOperator::Equal);
    EXPECT_EQ(ConditionLine("apprater_cond_flag"), "True [Equal] True = True");
    // The last word is the result of the comparison and not the value: false equals the target
    // false, so the condition holds.
    EXPECT_EQ(ConditionLine("apprater_cond_off"), "False [Equal] False = True");
    EXPECT_EQ(ConditionLine("apprater_cond_level"), "12 [Equal] 12 = True");
    EXPECT_EQ(ConditionLine("apprater_cond_word"), "1 [Equal] null = False") << "a text target is no int";

    // Nothing is registered again here. The getter from the first load still returns 12 and is now
    // compared with the new target 13, which shows that a condition looks its target up when it is
    // evaluated.
    AppRaterController::LoadValues(Configuration({{"apprater_cond_level", "13"}}));
    EXPECT_EQ(ConditionLine("apprater_cond_level"), "12 [Equal] 13 = False") << "replaced by the next load";
    // Required keys only accumulate across these two loads. The second one does not name the flag,
    // off and word keys, yet they still count, and the level key, loaded twice, counts once: 9 + 4
    // = 13.
    const std::vector<std::string>& keys = AppRaterController::RequiredKeys();
    EXPECT_EQ(keys.size(), 13U) << "the nine of the start, then the four new condition keys once each";
    EXPECT_EQ(keys.front(), "apprater_config_id");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "apprater_cond_level"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "apprater_cond_gamesession"), 1);
}

TEST_F(AppRaterControllerTest, OnlyTrueOrUpperCaseYesEnablesThePrompt) {
    struct Case {
        const char* enabled;
        RaterShowResult result;
    };
    // The two accepted spellings differ in case and the match is exact, so "yes" and "True" are
    // both refused.
    const Case cases[] = {{"true", RaterShowResult::Ok},
                          {"YES", RaterShowResult::Ok},
                          {"yes", RaterShowResult::IsNotEnabled},
                          {"True", RaterShowResult::IsNotEnabled},
                          {"1", RaterShowResult::IsNotEnabled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled);
        // No reset is needed between rows, because each load replaces the enabled value and
        // CanShowRaterForTrigger only asks. ShowAppRater in its place would mark the prompt as
        // shown, and the second row would get AlreadyShown.
        AppRaterController::LoadValues(Configuration({{"apprater_enabled", c.enabled}}));
        EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), c.result);
    }
    AppRaterController::LoadValues(Configuration({{"apprater_enabled", ""}}));
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::IsNotEnabled)
        << "absent";
}

TEST_F(AppRaterControllerTest, TheSkipLimitAndTheFourEventsAreReplacedAtEveryLoad) {
    // This key feeds the event of the High result. Its text is split at the bars and the third
    // piece is dropped.
    AppRaterController::LoadValues(Configuration({{"apprater_analytics_4-5", "store|rated|extra"}}));
    EXPECT_EQ(AppRaterController::MaxSkipsToDisable(), 3);
    EXPECT_EQ(Event(RaterResult::NotShown), "(none)");
    EXPECT_EQ(Event(RaterResult::Later), "rater|later");
    EXPECT_EQ(Event(RaterResult::Low), "rater|low");
    EXPECT_EQ(Event(RaterResult::High), "store|rated") << "the first two pieces";
    EXPECT_EQ(Event(RaterResult::CameBackAfterHigh), "rater|back");
    EXPECT_EQ(Event(static_cast<RaterResult>(7)), "rater|later") << "any other answer";

    // The limit was 3 after the load above. Text that is no integer gives 0 instead of leaving the
    // old 3 in force, and clearing the Later event leaves Low as it was.
    AppRaterController::LoadValues(
        Configuration({{"apprater_not_now_never_show", "often"}, {"apprater_analytics_later", ""}}));
    EXPECT_EQ(AppRaterController::MaxSkipsToDisable(), 0) << "not an integer";
    EXPECT_EQ(Event(RaterResult::Later), "(none)") << "an absent key clears the event";
    EXPECT_EQ(Event(RaterResult::Low), "rater|low");

    AppRaterController::LoadValues(Configuration({{"apprater_not_now_never_show", ""}}));
    EXPECT_EQ(AppRaterController::MaxSkipsToDisable(), 0) << "absent";
    // One piece without a bar cannot fill both category and action. Called directly, LoadValues
    // lets the exception out to its caller, so a caller with text of unknown form has to be ready
    // for it.
    EXPECT_THROW(AppRaterController::LoadValues(Configuration({{"apprater_analytics_1-3", "rater-low"}})),
                 std::invalid_argument);
}

TEST_F(AppRaterControllerTest, TheShippedValuesLoadAndTheirEmptyAddressFailsTheDownloadAtOnce) {
    AppRaterController::Init();
    // ConfigReceived is an optional with three states: empty before any outcome, false after a
    // failure, true once a text has arrived. An empty optional does not equal false, so this line
    // also proves that the failure was recorded, without a single frame having run.
    EXPECT_EQ(AppRaterController::ConfigReceived(), false) << "no address: failed at once";
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
    EXPECT_EQ(AppRaterController::ReviewUrl(), "market://details?id=com.example.hunt");
    EXPECT_EQ(AppRaterController::MaxSkipsToDisable(), 3);
    EXPECT_EQ(Event(RaterResult::Low), "rater|low");
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::Ok)
        << "the shipped values hold";
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_3"),
              RaterShowResult::InactiveTrigger);
}

TEST_F(AppRaterControllerTest, APlayerWhoRatedStartsNoDownload) {
    // Init consults this function before it starts a download, so it has to be set first. The
    // override on the next line supplies a usable address, which leaves the rating as the reason
    // that nothing is sent.
    AppRaterController::SetRaterHasRatedFunc([] { return true; });
    AppRaterController::SetConfigUrlOverride(kConfigUrl);
    AppRaterController::Init();
    // Empty and not false: no download was attempted, so there is no failure to record.
    EXPECT_FALSE(AppRaterController::ConfigReceived().has_value());
    EXPECT_TRUE(engine::WebAnswers::Sent().empty());
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::AlreadyRated);
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_3"), RaterShowResult::InactiveTrigger)
        << "the trigger is tested first";
}

TEST_F(AppRaterControllerTest, ADocumentIsAdoptedOnlyWithEveryRequiredKeyAndValue) {
    const auto adopted = Configuration({{"apprater_trigger", "show_apprater_3"},
                                        {"apprater_link", "market://details?id=remote"},
                                        {"apprater_cond_gamesession", "5"},
                                        {"apprater_cond_extra", "1"},
                                        {"apprater_config_url", kConfigUrl}});
    // Works on a copy, so each call removes one key from the full set and adopted itself stays
    // complete for the other rows.
    auto without = [&](const char* key) {
        auto values = adopted;
        values.erase(key);
        return Document(values);
    };
    // Edited in the finished text so that the key stays while its value becomes empty, a different
    // case from the missing key above. The 26 is the length of the remote address being cut out.
    std::string emptyLink = Document(adopted);
    emptyLink.replace(emptyLink.find("market://details?id=remote"), 26, "");
    struct Case {
        const char* name;
        engine::WebAnswer answer;
        bool valid;
    };
    // The complete document comes back with status 200 in the third frame. Each other row should
    // be turned down, whether the text fails to parse, has the wrong shape or lacks something
    // required.
    const Case cases[] = {
        {"complete", engine::WebAnswer::Text(Document(adopted), 200, 3), true},
        {"no review link", engine::WebAnswer::Text(without("apprater_link")), false},
        {"no address of its own", engine::WebAnswer::Text(without("apprater_config_url")), false},
        {"an empty review link", engine::WebAnswer::Text(emptyLink), false},
        {"a condition of the shipped values missing", engine::WebAnswer::Text(without("apprater_cond_extra")),
         false},
        {"not JSON", engine::WebAnswer::Text("<html>"), false},
        {"a member that is no text", engine::WebAnswer::Text(R"({"apprater_link": 3})"), false},
        {"a malformed event",
         engine::WebAnswer::Text(Document(Configuration({{"apprater_trigger", "show_apprater_3"},
                                                         {"apprater_cond_extra", "1"},
                                                         {"apprater_analytics_later", "later"}}))),
         false},
        {"no JSON object", engine::WebAnswer::Text(R"(["apprater_link"])"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        // Loading the extra condition key here is what makes it required, so the document without
        // it is refused although nothing registers a getter for it.
        AppRaterController::LoadValues(Configuration({{"apprater_cond_extra", "1"}}));
        // Registered before the download on purpose. With 4 sessions it passes the loaded target
        // of 3, and after the complete document is adopted it fails against 5, as 4 >= 5 is false.
        AppRaterController::SetCondition(
            "apprater_cond_gamesession", [] { return 4; }, ConditionOperator::GEqualThan);
        Download(c.answer);
        // True for the refused rows as well: this flag says that a text arrived, and
        // DebugConfigValid says whether it was adopted.
        EXPECT_EQ(AppRaterController::ConfigReceived(), true);
        EXPECT_EQ(AppRaterController::DebugConfigValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(AppRaterController::ReviewUrl(), "market://details?id=remote");
            EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_3"),
                      RaterShowResult::ConditionsNotSatisfied)
                << "the new target 5 is used by the condition registered before";
        } else {
            // The shipped values come back whole (the parameters' own trigger and link).
            EXPECT_EQ(AppRaterController::ReviewUrl(), "market://details?id=com.example.hunt");
            // The address above is the one Init loads from the project parameters, not the id=test
            // of the Configuration loaded in this round, so a refusal goes back to the parameters
            // and not to the values before the download. Ok here also rules out leftovers: the
            // remote trigger would give InactiveTrigger and the remote target 5 would give
            // ConditionsNotSatisfied.
            EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::Ok);
        }
    }
}

TEST_F(AppRaterControllerTest, AFailedDownloadLeavesThePromptUsable) {
    struct Case {
        const char* name;
        engine::NetworkReachability reachability;
        engine::WebAnswer answer;
    };
    // The offline row has an answer waiting that would count as received, so a result of false
    // shows that it was never taken. In the second row the body of a 404 is likewise not treated
    // as a document.
    const Case cases[] = {
        {"no internet", engine::NetworkReachability::NotReachable, engine::WebAnswer::Text("{}")},
        {"a request error", engine::NetworkReachability::ReachableViaCarrierDataNetwork,
         engine::WebAnswer::Text("gone", 404, 2)},
        {"no answer", engine::NetworkReachability::ReachableViaCarrierDataNetwork,
         engine::WebAnswer::Never()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        engine::Application::SetInternetReachability(c.reachability);
        AppRaterController::LoadValues(Configuration());
        Download(c.answer);
        EXPECT_EQ(AppRaterController::ConfigReceived(), false);
        // Empty because there was no document to judge, unlike a refused document, which gives
        // false.
        EXPECT_FALSE(AppRaterController::DebugConfigValid().has_value());
        // The decision has a connection test of its own, so the offline row would answer
        // NoConnection if the network were not restored first.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::Ok);
        // The download's object may outlast the callback until the end of a frame, so one frame
        // runs before the search for it.
        engine.RunFrame();
        EXPECT_EQ(engine::GameObject::Find(std::string(DownloadManager::kObjectName)), nullptr);
    }
}

// The download on its own: one answer, on time or not, and its object gone after.
TEST_F(AppRaterControllerTest, TheDownloadHasFiveSecondsOfRealTime) {
    struct Case {
        const char* name;
        engine::WebAnswer answer;
        const char* outcome;
    };
    // Frames of one second: the first check, a frame after the send, takes
    // nothing off; the seventh frame's check finds 0 left, still within the
    // budget, and takes it below 0, so an answer in the eighth frame comes in
    // the step the budget ran out.
    engine::SceneManager::RegisterScene("Blank", [] {});
    // With 5 seconds, the second to sixth checks leave 4, 3, 2, 1 and 0, and the seventh leaves
    // -1. An answer in frame 7 is therefore delivered, while one in frame 8 is reported as timed
    // out even though its body is there.
    const Case cases[] = {
        {"an answer before the budget runs out", engine::WebAnswer::Text("body", 200, 7), "text body"},
        {"an answer in the step the budget runs out", engine::WebAnswer::Text("body", 200, 8),
         "failed Timed out"},
        {"no answer", engine::WebAnswer::Never(), "failed Timed out"},
        {"an error", engine::WebAnswer::Error("Cannot connect to destination host", 2),
         "failed Cannot connect to destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WebAnswers::Answer(kConfigUrl, c.answer);
        // Both callbacks write to one list with their own prefix, so its contents show which one
        // ran and its size shows that only one did. They hold a reference to the list, which has
        // to live until the download has ended.
        std::vector<std::string> outcomes;
        DownloadManager::GetText(
            engine::WebRequest::Get(kConfigUrl),
            [&](const std::string& text) { outcomes.push_back("text " + text); },
            [&](const std::string& error) { outcomes.push_back("failed " + error); });
        const engine::GameObject* holder =
            engine::GameObject::Find(std::string(DownloadManager::kObjectName));
        ASSERT_NE(holder, nullptr);
        EXPECT_NE(holder->GetComponent<DownloadManager>(), nullptr);
        engine::SceneManager::LoadScene("Blank");
        EXPECT_EQ(engine::GameObject::Find(std::string(DownloadManager::kObjectName)), holder)
            << "it survives a scene change";
        // The limit of 20 frames only keeps a download that never reports from looping for ever;
        // the comparison below then fails on an empty list.
        for (int i = 0; i < 20 && outcomes.empty(); ++i) engine.RunFrame(1.0f);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        // One more frame gives a second callback the chance to show up and lets the holder object
        // go.
        engine.RunFrame(1.0f);
        EXPECT_EQ(outcomes.size(), 1U);
        EXPECT_EQ(engine::GameObject::Find(std::string(DownloadManager::kObjectName)), nullptr);
    }
    // Without a network the failure callback runs inside GetText itself: no frame follows, and no
    // holder object is found afterwards.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    std::string failure;
    DownloadManager::GetText(
        engine::WebRequest::Get(kConfigUrl), [](const std::string&) {},
        [&](const std::string& error) { failure = error; });
    EXPECT_EQ(failure, "No internet") << "at once";
    EXPECT_EQ(engine::GameObject::Find(std::string(DownloadManager::kObjectName)), nullptr);
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::ResetState();
}

// Each row breaks its own test and every later one, so the row's result shows
// that its test comes first.
TEST_F(AppRaterControllerTest, TheDecisionTestsInItsOrder) {
    // The enumerators stand in the order of the decision's tests, and the comparison in breaks
    // relies on that. A new test needs its step at the matching place, before None.
    enum Step { Downloading, Shown, Disabled, OtherTrigger, Rated, Skipped, NotReady, Offline, NotMet, None };
    struct Case {
        Step from;
        RaterShowResult result;
    };
    const Case cases[] = {{Downloading, RaterShowResult::ConfigBeingDownloaded},
                          {Shown, RaterShowResult::AlreadyShown},
                          {Disabled, RaterShowResult::IsNotEnabled},
                          {OtherTrigger, RaterShowResult::InactiveTrigger},
                          {Rated, RaterShowResult::AlreadyRated},
                          {Skipped, RaterShowResult::SkippedTooManyTimes},
                          {NotReady, RaterShowResult::WindowNotReady},
                          {Offline, RaterShowResult::NoConnection},
                          {NotMet, RaterShowResult::ConditionsNotSatisfied},
                          {None, RaterShowResult::Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        ResetGameStatics();
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The getters capture these by reference and are asked at decision time, so changing a
        // variable after registration is enough to break its step.
        bool rated = false;
        bool skipped = false;
        bool ready = true;
        // Exactly the loaded target of 3, so the GEqualThan condition just holds until the last
        // step lowers it to 2.
        int sessions = 3;
        const auto values = Configuration({{"apprater_cond_balance", "true"}});
        AppRaterController::LoadValues(values);
        AppRaterController::SetRaterHasRatedFunc([&] { return rated; });
        AppRaterController::SetRaterHasSkippedTooMuchTimes([&] { return skipped; });
        AppRaterController::SetRaterWindowReadinessGetter([&] { return ready; });
        AppRaterController::SetCondition(
            "apprater_cond_balance", [] { return true; }, ConditionOperator::Equal);
        AppRaterController::SetCondition(
            "apprater_cond_gamesession", [&] { return sessions; }, ConditionOperator::GEqualThan);
        // From Rated (4), the steps Skipped (5) to NotMet (8) are broken too, while Shown (1) to
        // OtherTrigger (3) stay good. None (9) lies above them all and breaks nothing, which gives
        // the Ok row.
        const auto breaks = [&](Step step) { return c.from <= step; };
        // Comes before the other breaks although Downloading is tested first, because ShowAppRater
        // has to succeed here and would be refused once a download is running or the prompt is
        // disabled.
        if (breaks(Shown)) {
            ASSERT_TRUE(AppRaterController::ShowAppRater("show_apprater_1"));
        }
        // No frame runs after this, so the download is still pending when the question is asked.
        // It has to start while the network is reachable, since offline it would fail at once and
        // no longer be in progress.
        if (breaks(Downloading)) {
            AppRaterController::SetConfigUrlOverride(kConfigUrl);
            AppRaterController::DownloadConfig();
        }
        if (breaks(Disabled)) {
            auto disabled = values;
            disabled["apprater_enabled"] = "false";
            AppRaterController::LoadValues(disabled);
        }
        rated = breaks(Rated);
        skipped = breaks(Skipped);
        ready = !breaks(NotReady);
        if (breaks(Offline))
            engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        if (breaks(NotMet)) sessions = 2;
        // Only the capital S differs, so the row also shows that trigger names are compared with
        // regard to case.
        const char* trigger = breaks(OtherTrigger) ? "Show_apprater_1" : "show_apprater_1";
        EXPECT_EQ(AppRaterController::CanShowRaterForTrigger(trigger), c.result);
    }
}

// Each trigger's decision is one line of the log, so a run shows why the prompt did or did not open.
TEST_F(AppRaterControllerTest, ThePromptLaunchesOnceARunEvenWhenNoWindowOpens) {
    // Has to exist before the first trigger, or that decision would be missing from the entries
    // compared at the end.
    engine::LogCapture log;
    std::vector<std::string> calls;
    AppRaterController::LoadValues(Configuration());
    // The action only notes the call and opens nothing, yet the launch counts as the one of this
    // run.
    AppRaterController::SetRaterLaunchAction([&] { calls.emplace_back("launch"); });
    const int listener = 0;
    AppRaterController::RaterWillOpen.Add(listener, [&] { calls.emplace_back("will open"); });

    // A refused trigger does not use up the launch, which is why the active trigger still succeeds
    // below.
    EXPECT_FALSE(AppRaterController::ShowAppRater("show_apprater_3")) << "not the active trigger";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(AppRaterController::ShownInSession()) << "a refusal changes nothing";
    EXPECT_TRUE(AppRaterController::ShowAppRater("show_apprater_1"));
    // Subscribers of RaterWillOpen hear of the prompt before the launch action runs, and neither
    // is called again for the second trigger.
    EXPECT_EQ(calls, (std::vector<std::string>{"will open", "launch"}));
    EXPECT_FALSE(AppRaterController::ShowAppRater("show_apprater_1"));
    EXPECT_EQ(AppRaterController::CanShowRaterForTrigger("show_apprater_1"), RaterShowResult::AlreadyShown);
    EXPECT_EQ(calls.size(), 2U);
    std::vector<std::string> decisions;
    // The prefix keeps other log output away from the comparison. Three ShowAppRater calls leave
    // three lines, and the CanShowRaterForTrigger query between them leaves none.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.text.starts_with("[AppRater] ")) decisions.push_back(entry.text);
    EXPECT_EQ(decisions, (std::vector<std::string>{"[AppRater] trigger \"show_apprater_3\": InactiveTrigger",
                                                   "[AppRater] trigger \"show_apprater_1\": Ok",
                                                   "[AppRater] trigger \"show_apprater_1\": AlreadyShown"}))
        << "one line a trigger, none for the queries";
}

TEST_F(AppRaterControllerTest, TheDebugTextListsTheStateAndEachCondition) {
    AppRaterController::LoadValues(Configuration());
    AppRaterController::SetCondition(
        "apprater_cond_gamesession", [] { return 4; }, ConditionOperator::GEqualThan);
    // An empty function and a key without a loaded target both print as null, and null against
    // null does not satisfy Equal. A condition without a getter thus blocks the prompt instead of
    // being skipped.
    AppRaterController::SetCondition("apprater_cond_flag", std::function<bool()>(), ConditionOperator::Equal);
    // The dashes stand for the two optionals still without a value, and the conditions follow in
    // the order of their registration.
    EXPECT_EQ(AppRaterController::GetDebugString(),
              "Config download attempted: False\n"
              "Received config: -\n"
              "Config valid: -\n"
              "Config name: test\n"
              "Review url: market://details?id=test\n"
              "Condition count: 2\n"
              "Trigger: show_apprater_1\n"
              "apprater_cond_gamesession => 4 [GEqualThan] 3 = True\n"
              "apprater_cond_flag => null [Equal] null = False\n");
    // An empty object parses but holds none of the required keys, so the text counts as received
    // and not as valid.
    Download(engine::WebAnswer::Text("{}"));
    const std::string text = AppRaterController::GetDebugString();
    // Only these three lines are compared, because the refusal has also replaced the loaded values
    // that the rest of the text prints.
    EXPECT_NE(text.find("Config download attempted: True\nReceived config: True\nConfig valid: False\n"),
              std::string::npos)
        << text;
}

}  // namespace
