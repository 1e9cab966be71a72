/*
 * Checks sign-in, achievements and scores against a simulated games service. A test scripts
 * through GamesServices how a sign-in ends and when, makes its calls through GamesPlatform or
 * Social, runs frames and compares the answers together with the moment they came. Sign-in can
 * answer inside the call, some frames later or not at all, whereas results for achievements and
 * scores wait for the next frame. Scripts, records and sign-in state outlive a single call, so
 * cases that must not affect each other need a reset between them.
 */
#include "engine/sdk/games_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::Delivery;
using engine::GamesPlatform;
using engine::GamesServices;

class GamesServicesTest : public SdkTest {
protected:
    GamesServicesTest() {
        // The configuration has to be in place before Activate, which returns the platform the
        // tests use. The pointer is not owned here and stays in use after the resets in the
        // sign-in table.
        GamesPlatform::InitializeInstance(engine::GamesClientConfiguration::Builder().Build());
        platform = &GamesPlatform::Activate();
    }
    // Signs in and notes the answer with where it came.
    void SignIn(bool silent) {
        const int start = engine::Time::frameCount();
        // The start frame is captured by value because the answer may come long after SignIn has
        // returned. Since(start) then gives the distance from the call, such as "+2 Input".
        platform->Authenticate(silent, [this, start](bool success, const std::string& message) {
            answers.push_back((success ? "success " : "failure ") + message + " @ " + Since(start));
        });
    }
    GamesPlatform* platform = nullptr;
    std::vector<std::string> answers;
};

TEST_F(GamesServicesTest, SignInEndsAtOnceLaterOrNeverAsScripted) {
    struct Case {
        const char* name;
        bool silent;
        GamesServices::SignIn script;
        std::vector<std::string> expected;  // after three frames
        bool isSignedIn;
    };
    // An empty script {} means a failure delivered in the next frame. In the "never" row the
    // scripted success has no effect: without delivery there is no answer and the player stays
    // signed out.
    const Case cases[] = {
        {"default: silent fails next frame", true, {}, {"failure Authentication failed @ +1 Input"}, false},
        {"default: interactive fails next frame",
         false,
         {},
         {"failure Authentication failed @ +1 Input"},
         false},
        {"at once, inside the call",
         true,
         {true, Delivery::AtOnce()},
         {"success Authenticated @ +0 between frames"},
         true},
        {"two frames later",
         false,
         {true, Delivery::AfterFrames(2)},
         {"success Authenticated @ +2 Input"},
         true},
        {"never", true, {true, Delivery::Never()}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because a player still signed in from the round before would be
        // answered at once whatever the new script says.
        engine::Sdk::ResetForTesting();
        answers.clear();
        if (c.silent) {
            GamesServices::SetSilentSignIn(c.script);
        } else {
            GamesServices::SetInteractiveSignIn(c.script);
        }
        SignIn(c.silent);
        // Three frames go one past the longest scripted delay of two, so an answer that comes
        // twice would be noticed as well.
        engine.RunFrames(3);
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(platform->IsAuthenticated(), c.isSignedIn);
    }
}

TEST_F(GamesServicesTest, ASignInLeftHangingCanBeEndedLater) {
    GamesServices::SetSilentSignIn({true, Delivery::Never()});
    SignIn(true);
    // A second request does not replace the first. Both stay pending, and completing them answers
    // both callbacks without running a frame.
    SignIn(true);
    engine.RunFrames(5);
    EXPECT_EQ(GamesServices::PendingSignInCount(), 2);
    GamesServices::CompletePendingSignIns(true);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(platform->GetUserDisplayName(), "Player");
    // Signed in, the next sign-in succeeds at once without asking the service.
    SignIn(false);
    EXPECT_EQ(answers.back(), "success Authenticated @ +0 between frames");
    platform->SignOut();
    EXPECT_FALSE(platform->IsAuthenticated());
    EXPECT_EQ(platform->GetUserId(), "");
}

TEST_F(GamesServicesTest, AchievementsAndScoresAreRecordedAndAnsweredNextFrameBySignInState) {
    std::vector<std::string> results;
    auto note = [&](const char* what) {
        // The returned callback outlives this call, so it copies the pointer to the label, while
        // results is shared by reference and lives until the test ends.
        return [&results, what](bool success) {
            results.push_back(std::string(what) + (success ? " ok @ " : " failed @ ") + Where());
        };
    };
    // The answer depends on the sign-in state when it is delivered, not when the call is made. The
    // player signs in before the next frame, so this ends as "ok", and its 3 steps and the 2 added
    // below make 5.
    platform->IncrementAchievement("ach-kills", 3, note("increment"));  // signed out: still sent
    GamesServices::SetSilentSignIn({true, Delivery::AtOnce()});
    SignIn(true);
    platform->IncrementAchievement("ach-kills", 2);
    platform->UnlockAchievement("ach-boss", note("unlock"));
    platform->ReportProgress("ach-map", 100.0);
    platform->ReportScore(7, "board-qte");
    // The same score goes in by both routes and is recorded twice. The two records differ only in
    // their last field, false for the direct call and true for the one through Social.
    engine::Social::ReportScore(7, "board-qte", note("score"));
    platform->ShowLeaderboardUI();
    EXPECT_TRUE(results.empty());  // never inside the call
    engine.RunFrame();

    EXPECT_EQ(results, (std::vector<std::string>{"increment ok @ frame 1 Input", "unlock ok @ frame 1 Input",
                                                 "score ok @ frame 1 Input"}));
    const auto achievements = GamesServices::Achievements();
    EXPECT_EQ(achievements.at("ach-kills").steps, 5);
    EXPECT_TRUE(achievements.at("ach-boss").isUnlocked);
    EXPECT_TRUE(achievements.at("ach-map").isUnlocked);
    EXPECT_EQ(GamesServices::Scores(),
              (std::vector<engine::ScoreRecord>{{"board-qte", 7, false}, {"board-qte", 7, true}}));
    EXPECT_EQ(GamesServices::Calls().back(), "ShowLeaderboardUI");
}

TEST_F(GamesServicesTest, ResultsFailWhileSignedOut) {
    // Both flags start at the value the test does not want, so a callback that never runs cannot
    // pass for a failure.
    bool answered = false;
    bool success = true;
    platform->UnlockAchievement("ach-boss", [&](bool ok) {
        answered = true;
        success = ok;
    });
    engine.RunFrame();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
}

// A plain TEST is used because the fixture's constructor would activate the platform. The reset
// removes any activation left by earlier tests, and the refused score must leave no record.
TEST(GamesServicesSocial, ReachesNoPlatformBeforeActivation) {
    engine::Sdk::ResetForTesting();
    EXPECT_THROW((void)engine::Social::Active(), std::logic_error);
    EXPECT_THROW(engine::Social::ReportScore(1, "board"), std::logic_error);
    EXPECT_TRUE(GamesServices::Scores().empty());
}

}  // namespace
}  // namespace enginetest
