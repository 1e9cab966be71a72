// The games-service buttons as a player meets them: the menu's sign-in and
// leaderboards buttons kept in step by the button component, the options
// popup's sign-out, the sign-in taps that ask with the sign-in screen, and
// the sign-in through the client stand-in offline and online.

#include "game/menus/google_login.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/sdk/games_services.h"
#include "engine/sdk/sdk.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/google_play_manager.h"
#include "game/ui/popups/popup_options_controller.h"
#include "tests/menus/menu_scene_support.h"

namespace {

using engine::GamesServices;

class GoogleLoginTest : public menutest::MenuScene {
protected:
    GoogleLoginTest() { engine::Sdk::ResetForTesting(); }
    ~GoogleLoginTest() override { engine::Sdk::ResetForTesting(); }

    void EnterMenu() {
        StartedUp();
        Global::firstTime = false;
        Enter();
        button = menu->gameObject().GetComponentInChildren<GoogleLogin>(true);
        ASSERT_NE(button, nullptr) << "the menu scene places the button component";
    }
    // "leaderboards" or "sign-in": the one button shown; anything else is a fault.
    [[nodiscard]] std::string Shown() const {
        const bool leaderboards = menu->leaderBoardsBtn->activeSelf();
        const bool signIn = menu->googleLoginBtn->activeSelf();
        if (leaderboards == signIn) return "both or none";
        return leaderboards ? "leaderboards" : "sign-in";
    }
    static void SignInAtOnce() {
        GamesServices::SetSilentSignIn({true, engine::Delivery::AtOnce()});
        GamesServices::SetInteractiveSignIn({true, engine::Delivery::AtOnce()});
        GooglePlayManager::AuthenticatePlayer(true);
        ASSERT_TRUE(GooglePlayManager::IsPlayerAuthenticated());
    }
    // The options popup's view on an object of its own: its sign-in button.
    static PopupOptionsController& OptionsPopup() {
        return engine::GameObject::Create("OptionsPopup").AddComponent<PopupOptionsController>();
    }

    GoogleLogin* button = nullptr;
};

TEST_F(GoogleLoginTest, TheMenuShowsTheButtonOfTheSignInStateAndFollowsTheChangeEvent) {
    EnterMenu();
    EXPECT_EQ(Shown(), "sign-in");

    // A sign-in made elsewhere shows on the menu once the change event comes.
    SignInAtOnce();
    EXPECT_EQ(Shown(), "sign-in");
    GoogleLogin::onGoogleLoginChanged.Fire();
    EXPECT_EQ(Shown(), "leaderboards");

    // The options popup's sign-out raises the event 0.1 s later.
    PopupOptionsController& options = OptionsPopup();
    options.GoogleActionInvoke();
    EXPECT_FALSE(GooglePlayManager::IsPlayerAuthenticated());
    EXPECT_EQ(Shown(), "leaderboards") << "not before the 0.1 s";
    engine.RunSeconds(0.05);
    EXPECT_EQ(Shown(), "leaderboards");
    engine.RunSeconds(0.1);
    EXPECT_EQ(Shown(), "sign-in");
}

TEST_F(GoogleLoginTest, TheComponentListensOnlyWhileItsObjectIsActive) {
    EnterMenu();
    const std::size_t listening = GoogleLogin::onGoogleLoginChanged.Count();
    button->gameObject().SetActive(false);
    EXPECT_EQ(GoogleLogin::onGoogleLoginChanged.Count(), listening - 1);

    // Signed in while hidden: the event does not reach it, its return shows the state.
    SignInAtOnce();
    GoogleLogin::onGoogleLoginChanged.Fire();
    EXPECT_EQ(Shown(), "sign-in");
    button->gameObject().SetActive(true);
    EXPECT_EQ(GoogleLogin::onGoogleLoginChanged.Count(), listening);
    EXPECT_EQ(Shown(), "leaderboards");

    // Its object destroyed: the event runs without it.
    engine::Destroy(button->gameObject());
    engine.RunFrame();
    GooglePlayManager::SignOut();
    GoogleLogin::onGoogleLoginChanged.Fire();
    EXPECT_EQ(Shown(), "leaderboards");
}

// Once the process's one retry is spent, a tap must still show the sign-in
// screen: each tap asks interactively.
TEST_F(GoogleLoginTest, ATapAsksWithTheSignInScreenAfterTheRetryIsSpent) {
    EnterMenu();
    GooglePlayManager::AuthenticatePlayer(true);  // the start-up's try: fails twice offline
    engine.RunFrames(3);
    ASSERT_FALSE(GooglePlayManager::retryAuthOnFail);

    struct Case {
        const char* name;
        std::function<void()> tap;
    };
    PopupOptionsController& options = OptionsPopup();
    const Case cases[] = {{"the menu's sign-in button", [this] { menu->GoogleLogIn(); }},
                          {"the options popup's button", [&options] { options.GoogleActionInvoke(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesServices::SetInteractiveSignIn({true, engine::Delivery::NextFrame()});
        const std::size_t before = GamesServices::Calls().size();
        c.tap();
        engine.RunFrames(2);
        const std::vector<std::string> calls = GamesServices::Calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back(), "Authenticate interactive");
        EXPECT_TRUE(GooglePlayManager::IsPlayerAuthenticated());
        EXPECT_TRUE(GooglePlayManager::CanAutoAuth());
        EXPECT_EQ(Shown(), "leaderboards");
        GooglePlayManager::SignOut();
        GoogleLogin::onGoogleLoginChanged.Fire();
        ASSERT_EQ(Shown(), "sign-in");
    }
}

// The client stand-in answers as a device without a network unless the run
// is configured online.
TEST_F(GoogleLoginTest, TheStartUpSignInOfflineAndOnline) {
    struct Case {
        const char* name;
        bool isOnline;
        std::vector<std::string> calls;
        bool isSignedIn;
        bool canAutoAuth;
    };
    const Case cases[] = {
        {"offline", false, {"Authenticate silent", "Authenticate interactive"}, false, false},
        {"online", true, {"Authenticate silent"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameStatics();
        engine::Sdk::ResetForTesting();
        engine::Sdk::Configure({.signInSucceeds = c.isOnline});
        StartedUp();
        int ends = 0;
        GooglePlayManager::GoogleAuthSuccessfull.Add(*this, [&ends] { ++ends; });
        GooglePlayManager::GoogleAuthFailed.Add(*this, [&ends] { ++ends; });

        GooglePlayManager::AuthenticatePlayer(PlayerPrefsController::firstSilent);
        engine.RunFrames(4);
        EXPECT_EQ(GamesServices::Calls(), c.calls);
        EXPECT_EQ(GooglePlayManager::IsPlayerAuthenticated(), c.isSignedIn);
        EXPECT_EQ(GooglePlayManager::CanAutoAuth(), c.canAutoAuth);
        EXPECT_EQ(ends, 1) << "one answer reaches the listeners";
        GooglePlayManager::GoogleAuthSuccessfull.Remove(*this);
        GooglePlayManager::GoogleAuthFailed.Remove(*this);
    }
}

}  // namespace
