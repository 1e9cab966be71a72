// The first-sessions sign-in prompt: which session prompts and what it
// stores, the prompt's run in the shipped layout (slide in, the half-second
// checks, slide out, the second's wait, gone) with its two buttons, and what
// follows the prompt.

#include "game/services/login.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "content/code/services/login_popup_template.h"
#include "engine/animation/animation.h"
#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/string_label.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "tests/data/english_text_ids.h"
#include "tests/services/services_test_support.h"

namespace {

using engine::GamesServices;
using engine::Prefs;

// Fixture for the sign-in prompt, whose component decides on creation whether it prompts and whose
// "isPopup" routine then runs the slide, the wait for an answer and the removal. Tests script the
// connectivity answers, create the component or the shipped layout, and step the engine's time.
// The outcome is read from the stored prefs, the service's recorded calls and whether the prompt
// object still exists. Login's hooks are static, so they are reset before and after each test.
class LoginTest : public services_testing::ServicesTest {
protected:
    // The template has to be registered here, because MakePrompt looks it up by name and
    // dereferences the result unchecked.
    LoginTest() {
        Login::ResetForTesting();
        content::RegisterLoginPopupTemplate();
        StartUpController();
    }
    ~LoginTest() override {
        Login::ResetForTesting();
        engine::Resources::ClearRegistrations();
    }
    // The connectivity looks answer in turn; the last answer holds after them.
    void Connectivity(std::deque<bool> answers) {
        // The list must hold at least one answer, since the lambda below reads front() without a
        // check.
        looks = std::move(answers);
        // The lambda is stored in a static but captures this fixture, so it must not be called
        // once the fixture is gone.
        Login::isConnected = [this] {
            const bool answer = looks.front();
            // The last answer is kept in the queue. {true, false} answers true once and false from
            // then on, while {true} answers true throughout.
            if (looks.size() > 1) looks.pop_front();
            return answer;
        };
    }
    static void StartUpController() {
        controller().Init();
        controller().LoadPrefsLocal(false);
    }
    // The shipped prompt, as a scene that places it makes it.
    static Login& MakePrompt() {
        engine::GameObject& prompt = engine::Instantiate(*engine::Resources::LoadTemplate("LoginPopup"));
        // The layout must carry Login on its root object; the pointer is dereferenced without a
        // check.
        return *prompt.GetComponent<Login>();
    }

    std::deque<bool> looks;
};

TEST_F(LoginTest, EachCreationCountsASessionAndPromptsOnlyInItsSessions) {
    struct Case {
        const char* name;
        int storedSession;
        int dontAskMe;
        std::deque<bool> connectivity;  // the two looks
        int playGameServicesLogin;
        bool prompts;
        int storedAfter;
    };
    // The stored count is held back when the second look fails in a session that prompts: from 0
    // with {true, false}, Session is 1 and popupLogin true, yet 0 stays stored, so the next start
    // is session 1 again. From 2 with the same looks the session is 3, which does not prompt, and
    // 3 is stored.
    const Case cases[] = {
        {"first session", 0, 0, {true}, 0, true, 1},
        {"second session", 1, 0, {true}, 0, true, 2},
        {"third session", 2, 0, {true}, 0, false, 3},
        {"fourth session", 3, 0, {true}, 0, true, 4},
        {"fifth session", 4, 0, {true}, 0, false, 5},
        {"switched off in the options", 0, 1, {true}, 0, false, 1},
        {"offline", 0, 0, {false}, 0, false, 1},
        {"sign-in chosen in an earlier prompt", 0, 0, {true}, 1, false, 1},
        {"connection lost at the second look", 0, 0, {true, false}, 0, true, 0},
        {"a third session lost at the second look", 2, 0, {true, false}, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        Prefs::SetInt(Login::kSessionKey, c.storedSession);
        Prefs::SetInt(Login::kDontAskKey, c.dontAskMe);
        Prefs::SetInt(Login::kPlayGameServicesLoginKey, c.playGameServicesLogin);
        Connectivity(c.connectivity);
        // The baseline is taken after the row's own SetInt calls, so the difference of one belongs
        // to the component's creation.
        const int saves = Prefs::SaveCount();

        Login& login = engine::GameObject::Create("Prompt").AddComponent<Login>();
        EXPECT_EQ(login.Session, c.storedSession + 1);
        EXPECT_EQ(login.popupLogin, c.prompts);
        // The default of -1 tells a key that is absent from a stored 0, which one row expects.
        EXPECT_EQ(Prefs::GetInt(Login::kSessionKey, -1), c.storedAfter);
        EXPECT_EQ(Prefs::SaveCount(), saves + 1) << "the count is flushed at once";
        engine::Destroy(login.gameObject());
    }
}

TEST_F(LoginTest, SessionsThatMayPrompt) {
    std::vector<int> prompting;
    // Session 0 is even but does not prompt; session 1 is odd but does. From 2 on, the even ones
    // do.
    for (int session = 0; session <= 10; ++session) {
        if (Login::IsPromptSession(session)) prompting.push_back(session);
    }
    EXPECT_EQ(prompting, (std::vector<int>{1, 2, 4, 6, 8, 10}));
}

// The prompt slides in, looks for an answer every half second, then slides
// out and is gone a second later.
TEST_F(LoginTest, ThePromptSlidesInWaitsForAnAnswerAndGoes) {
    Connectivity({true});
    Global::prefsLoaded = true;  // only the prompt's own run here
    Login& login = MakePrompt();
    ASSERT_TRUE(login.popupLogin);
    // The Ref tests false once the object is destroyed, so it is what the test looks at after the
    // prompt has gone; the login reference must not be used then.
    const engine::Ref<engine::GameObject> prompt(login.gameObject());
    auto* clips = prompt->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);

    login.StartRoutine("isPopup");
    EXPECT_TRUE(clips->IsPlaying("SlideInTopPopup"));
    // Three seconds span several half-second checks, so an unanswered prompt is seen to survive
    // more than one of them.
    engine.RunSeconds(3);
    EXPECT_TRUE(prompt) << "open until the player answers";
    EXPECT_FALSE(clips->IsPlaying("SlideOutTopPopup"));

    login.ClickNoLogin();
    // 0.55 s is just longer than the interval between checks, so one check falls inside it
    // wherever the tap came.
    engine.RunSeconds(0.55);
    EXPECT_TRUE(clips->IsPlaying("SlideOutTopPopup")) << "the next check sees the answer";
    // With the check about 0.5 s after the tap, 0.55 + 0.8 = 1.35 s leaves about 0.85 s since the
    // slide-out began, still under its second. The next 0.8 s brings that to about 1.65 s, well
    // past it. Changing either step can move a check across the limit.
    engine.RunSeconds(0.8);
    EXPECT_TRUE(prompt) << "the slide-out has its second";
    engine.RunSeconds(0.8);
    EXPECT_FALSE(prompt);
    EXPECT_TRUE(GamesServices::Calls().empty());
}

TEST_F(LoginTest, TheShippedLayoutBindsBothButtonsAndIsTranslated) {
    Connectivity({true});
    Login& login = MakePrompt();
    std::vector<std::string> methods;
    for (const PopupButton* button : login.gameObject().GetComponentsInChildren<PopupButton>(true)) {
        // Each button must point at this very Login instance, since the method name it carries is
        // called on that control.
        EXPECT_EQ(button->control.Get(), &login);
        methods.push_back(button->methodToCall);
    }
    // The comparison covers order and number as well as names, so an added, missing or swapped
    // button fails.
    EXPECT_EQ(methods, (std::vector<std::string>{"ClickNoLogin", "ClickLogin"}));
    for (const char* clip : {"SlideInTopPopup", "SlideOutTopPopup"})
        EXPECT_NE(login.anim->GetClip(clip), nullptr) << clip;

    const std::set<std::string> texts = data_testing::EnglishTextIds();
    // An empty table stops the test here with its own message instead of failing once for each
    // label.
    ASSERT_FALSE(texts.empty()) << "the shipped English table";
    const std::vector<StringLabel*> labels = login.gameObject().GetComponentsInChildren<StringLabel>(true);
    EXPECT_EQ(labels.size(), 4U) << "a title, a text and one on each button";
    for (const StringLabel* label : labels) {
        SCOPED_TRACE(label->id);
        EXPECT_TRUE(texts.count(label->id));
    }
}

// What follows the prompt while the saved state is not loaded yet.
TEST_F(LoginTest, AfterThePromptItSignsInOrLeavesTheSavedStateToLoad) {
    struct Case {
        const char* name;
        int playGameServicesLogin;  // stored before the prompt
        bool isOnline;
        bool isPrefsLoaded;
        bool tapsLogin;
        std::vector<std::string> calls;
        int storedChoice;
    };
    // A choice stored earlier suppresses the prompt, so in the last three rows the tap is skipped
    // and only the follow-up counts. That follow-up signs in silently when online and does nothing
    // when the state is loaded already.
    const Case cases[] = {
        {"sign-in tapped", 0, true, false, true, {"Authenticate interactive"}, 1},
        {"declined", 0, true, false, false, {}, 0},
        {"sign-in chosen earlier, online", 1, true, false, false, {"Authenticate silent"}, 1},
        {"sign-in chosen earlier, offline", 1, false, false, false, {}, 1},
        {"state already loaded", 1, true, true, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_testing::ResetSavedStateStatics();
        services_testing::ResetServiceStatics();
        StartUpController();
        // Set after the controller's start-up, so the row's value is the one in force when the
        // prompt finishes.
        Global::prefsLoaded = c.isPrefsLoaded;
        Prefs::DeleteAll();
        Prefs::SetInt(Login::kPlayGameServicesLoginKey, c.playGameServicesLogin);
        Connectivity({c.isOnline});
        // Both kinds of sign-in are set to succeed at once, so the recorded call alone tells which
        // one the prompt chose.
        GamesServices::SetInteractiveSignIn({true, engine::Delivery::AtOnce()});
        GamesServices::SetSilentSignIn({true, engine::Delivery::AtOnce()});

        Login& login = MakePrompt();
        const engine::Ref<engine::GameObject> prompt(login.gameObject());
        login.StartRoutine("isPopup");
        // ClickLogin and ClickNoLogin answer an open prompt, so they are used only where this row
        // opened one.
        if (login.popupLogin) {
            if (c.tapsLogin)
                login.ClickLogin();
            else
                login.ClickNoLogin();
        }
        // Two seconds cover the longest run: up to half a second to the next check and one second
        // after the slide-out, about 1.5 s.
        engine.RunSeconds(2);
        // The object also goes in the rows that showed no prompt.
        EXPECT_FALSE(prompt);
        EXPECT_EQ(GamesServices::Calls(), c.calls);
        EXPECT_EQ(Prefs::GetInt(Login::kPlayGameServicesLoginKey, 0), c.storedChoice);
    }
}

}  // namespace
