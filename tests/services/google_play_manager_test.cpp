// The games-service front: the stored auto sign-in switch, the sign-in with
// its one interactive retry per process, and what reaches the service of
// achievements, screens and scores.

#include "game/services/google_play_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/core/time.h"
#include "tests/services/services_test_support.h"

namespace {

using engine::Delivery;
using engine::GamesServices;
using engine::Prefs;

// The manager's own key, so the tests set and read the very entry that it uses.
constexpr std::string_view kKey = GooglePlayManager::kCanAutoAuthKey;

// Events are written to a journal as text with a frame number, so one comparison covers which
// events came, in what order and how late. Restart lets a table test run each row as if in a new
// process, which matters because the interactive retry is granted once per process.
class GooglePlayManagerTest : public services_testing::ServicesTest {
protected:
    GooglePlayManagerTest() { Listen(); }
    // Every static back at its start, the journal empty and frames counted from now.
    void Restart() {
        prefs_testing::ResetSavedStateStatics();
        services_testing::ResetServiceStatics();
        // The constructor has already subscribed once. The resets must drop those handlers before
        // this call, or each event would enter the journal twice.
        Listen();
    }
    void Listen() {
        journal.clear();
        // Frames are counted from here, so "success @ 1" means one frame after listening began,
        // and "@ 0" means that the event came before any frame was run.
        startFrame = engine::Time::frameCount();
        GooglePlayManager::GoogleAuthSuccessfull.Add(*this, [this] { Note("success"); });
        GooglePlayManager::GoogleAuthFailed.Add(*this, [this] { Note("failed"); });
        GooglePlayManager::OnGoogleSignOut.Add(*this, [this] { Note("signed out"); });
    }
    // The save controller as the start-up leaves it before it signs in.
    void StartUp() {
        controller().Init();
        controller().LoadPrefsLocal(false);
    }
    // Each event with the frames since Listen; an answer off the main thread is a failure.
    void Note(const char* event) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << event;
        journal.push_back(std::string(event) + " @ " +
                          std::to_string(engine::Time::frameCount() - startFrame));
    }

    // Taken while the fixture is built, which happens on the thread that runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
    int startFrame = 0;
    std::vector<std::string> journal;
};

TEST_F(GooglePlayManagerTest, OnlyAStoredOneAllowsTheAutomaticSignIn) {
    struct Case {
        const char* name;
        bool isStored;
        int stored;
        bool expected;
    };
    // A switch that was never stored counts as on, so a new player is signed in automatically.
    // Once a value is stored, 1 alone means on; 2 and -1 are off just like 0.
    const Case cases[] = {{"never stored", false, 0, true},
                          {"1", true, 1, true},
                          {"0", true, 0, false},
                          {"2", true, 2, false},
                          {"-1", true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.isStored) Prefs::SetInt(kKey, c.stored);
        EXPECT_EQ(GooglePlayManager::CanAutoAuth(), c.expected);
    }

    // Writing stores 1 or 0 and reaches the disk at once.
    for (const bool value : {false, true}) {
        const int saves = Prefs::SaveCount();
        GooglePlayManager::SetCanAutoAuth(value);
        // The default of -1 tells a stored 0 from an entry that was never written.
        EXPECT_EQ(Prefs::GetInt(kKey, -1), value ? 1 : 0);
        EXPECT_EQ(Prefs::SaveCount(), saves + 1);
    }
}

// The switch is cleared only when the attempt's last try failed: a transient
// silent failure leaves a stored 1 as it is, whatever the retry answers.
TEST_F(GooglePlayManagerTest, AFailureIsRetriedOnceInteractivelyBeforeItIsReported) {
    struct Case {
        const char* name;
        bool silentSucceeds;
        bool interactiveSucceeds;
        std::vector<std::string> calls;
        std::vector<std::string> journal;
        int storedAtEnd;
        bool isRecordLoaded;  // only a reported failure falls back to the stored record
    };
    const std::vector<std::string> both = {"Authenticate silent", "Authenticate interactive"};
    // In the last row the silent attempt is answered in frame 1, which sends the interactive one;
    // that is answered in frame 2, so a single "failed @ 2" is reported and the switch goes to 0.
    // The first failure leaves no entry of its own in the journal.
    const Case cases[] = {
        {"silent success", true, false, {"Authenticate silent"}, {"success @ 1"}, 1, false},
        {"silent failure, interactive success", false, true, both, {"success @ 2"}, 1, false},
        {"two failures", false, false, both, {"failed @ 2"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        StartUp();
        // Starts from a stored 1, so that both clearing the switch and leaving it alone can be
        // seen. It comes after Restart, which puts the saved state back to its start.
        Prefs::SetInt(kKey, 1);
        // With answers due in the next frame, the frame number in the journal equals the number of
        // attempts made.
        GamesServices::SetSilentSignIn({c.silentSucceeds, Delivery::NextFrame()});
        GamesServices::SetInteractiveSignIn({c.interactiveSucceeds, Delivery::NextFrame()});

        GooglePlayManager::AuthenticatePlayer(PlayerPrefsController::firstSilent);
        EXPECT_TRUE(GooglePlayManager::IsAuthenticating());
        // The flag is already down when the call returns, before any answer has come.
        EXPECT_FALSE(PlayerPrefsController::firstSilent);
        engine.RunFrame();
        EXPECT_EQ(Prefs::GetInt(kKey, -1), 1) << "the first answer alone never clears the switch";
        // More frames than the retry needs, so a third attempt or a second report would still show
        // up in the checks below.
        engine.RunFrames(3);

        EXPECT_EQ(GamesServices::Calls(), c.calls);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(Prefs::GetInt(kKey, -1), c.storedAtEnd);
        EXPECT_EQ(GooglePlayManager::CanAutoAuth(), c.storedAtEnd == 1) << "what the next start reads";
        EXPECT_FALSE(GooglePlayManager::IsAuthenticating());
        // Set after success and failure alike, so whatever waits for the sign-in to finish is not
        // held up by a failed one.
        EXPECT_TRUE(MainLoader::PlayGameServicesEnd);
        EXPECT_EQ(Global::prefsLoaded, c.isRecordLoaded);
        // A success asks for the silent attempt again next time; a failure leaves it cleared.
        EXPECT_EQ(PlayerPrefsController::firstSilent, !c.isRecordLoaded);
    }
}

TEST_F(GooglePlayManagerTest, AThirdAttemptInTheSameProcessGetsNoRetry) {
    StartUp();
    // No answers are prepared, and the sign-in then fails: this first call uses up both the silent
    // attempt and the one interactive retry.
    GooglePlayManager::AuthenticatePlayer(true);
    engine.RunFrames(3);
    ASSERT_EQ(journal.size(), 1u);

    GooglePlayManager::AuthenticatePlayer(true);
    engine.RunFrames(3);
    EXPECT_EQ(
        GamesServices::Calls(),
        (std::vector<std::string>{"Authenticate silent", "Authenticate interactive", "Authenticate silent"}));
    ASSERT_EQ(journal.size(), 2u);
    // A prefix test: rfind from position 0 can match only at the start, so the frame number after
    // "failed" does not matter.
    EXPECT_EQ(journal[1].rfind("failed", 0), 0u);
    EXPECT_FALSE(GooglePlayManager::CanAutoAuth()) << "a failure with no retry left is the last try";
}

TEST_F(GooglePlayManagerTest, AnOutstandingRequestIsNotDoubledAndASignedInPlayerSucceedsAtOnce) {
    StartUp();
    // The answer stays outstanding until the test completes it by hand, which holds the manager in
    // its authenticating state.
    GamesServices::SetSilentSignIn({true, Delivery::Never()});
    GooglePlayManager::AuthenticatePlayer(true);
    GooglePlayManager::AuthenticatePlayer(true);
    // Asking for an interactive sign-in does not overtake the silent one already under way; the
    // call is dropped like the repeated silent one.
    GooglePlayManager::AuthenticatePlayer(false);
    engine.RunFrames(2);
    EXPECT_EQ(GamesServices::Calls(), std::vector<std::string>{"Authenticate silent"});
    EXPECT_EQ(GamesServices::PendingSignInCount(), 1);
    EXPECT_TRUE(GooglePlayManager::IsAuthenticating());
    EXPECT_TRUE(journal.empty());

    GamesServices::CompletePendingSignIns(true);
    // Three calls shared one request, so its answer gives one event and not three.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(GooglePlayManager::IsAuthenticating());

    // Signed in: the success comes inside the call and the service hears nothing.
    MainLoader::PlayGameServicesEnd = false;
    GooglePlayManager::AuthenticatePlayer(false);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(MainLoader::PlayGameServicesEnd);
    EXPECT_EQ(GamesServices::Calls().size(), 1u);
}

// StartUp is left out here, so the success finds no save controller. The listeners still hear of
// it, but none is created just to handle the answer, and the end flag stays down.
TEST_F(GooglePlayManagerTest, ASuccessWithoutASaveControllerMakesNone) {
    SignIn();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(PlayerPrefsController::_instance.Get(), nullptr);
    EXPECT_FALSE(MainLoader::PlayGameServicesEnd);
}

TEST_F(GooglePlayManagerTest, SigningOutStopsTheAutomaticSignInAndTellsTheListeners) {
    GooglePlayManager::SignOut();  // before the client exists: nothing to sign out, still told
    EXPECT_EQ(journal, std::vector<std::string>{"signed out @ 0"});
    EXPECT_FALSE(GooglePlayManager::CanAutoAuth());

    GamesServices::SetPlayer("g1", "Hunter");
    SignIn();
    // The sign-out above had turned the switch off; a successful sign-in turns it on again.
    EXPECT_TRUE(GooglePlayManager::CanAutoAuth());
    EXPECT_EQ(GooglePlayManager::GetUserName(), "Hunter");
    GooglePlayManager::SignOut();
    EXPECT_FALSE(GooglePlayManager::IsPlayerAuthenticated());
    // Signed out, the name is absent and not an empty string, so callers have to check before
    // using it.
    EXPECT_EQ(GooglePlayManager::GetUserName(), std::nullopt);
    EXPECT_EQ(Prefs::GetInt(kKey, -1), 0);
    // Still frame 0: the listeners are told within the SignOut call, with no frame run in between.
    EXPECT_EQ(journal.back(), "signed out @ 0");
    EXPECT_EQ(GamesServices::Calls().back(), "SignOut");
}

TEST_F(GooglePlayManagerTest, AchievementsAndScreensReachTheServiceOnlyWhereAllowed) {
    struct Case {
        const char* name;
        bool isSignedIn;
        engine::RuntimePlatform platform;
        std::vector<std::string> calls;  // besides the sign-in
    };
    using engine::RuntimePlatform;
    // UnlockAchievement and ReportAchievement both arrive at the service as an unlock, but the
    // former gets through on Android only. The other calls depend on the sign-in and not on the
    // platform, and signed out nothing gets through.
    const Case cases[] = {
        {"signed in on Android",
         true,
         RuntimePlatform::Android,
         {"UnlockAchievement unlock", "UnlockAchievement report", "IncrementAchievement kills 3",
          "ReportProgress map 40", "ShowAchievementsUI", "ShowLeaderboardUI"}},
        {"signed in elsewhere",
         true,
         RuntimePlatform::LinuxPlayer,
         {"UnlockAchievement report", "IncrementAchievement kills 3", "ReportProgress map 40",
          "ShowAchievementsUI", "ShowLeaderboardUI"}},
        {"signed out on Android", false, RuntimePlatform::Android, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Application::SetPlatform(c.platform);
        if (c.isSignedIn) SignIn();
        // Signing in makes service calls of its own in some rows. The count marks where they end,
        // and the comparison below starts from there.
        const std::size_t before = GamesServices::Calls().size();

        GooglePlayManager::UnlockAchievement("unlock");
        GooglePlayManager::ReportAchievement("report");
        GooglePlayManager::IncrementAchievement("kills", 3);
        GooglePlayManager::SetAchievement("map", 40);
        GooglePlayManager::ShowAchievments();
        GooglePlayManager::ShowLeaderboards();
        engine.RunFrame();  // the answers are ignored

        const std::vector<std::string> calls = GamesServices::Calls();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
                  c.calls);
    }
}

TEST_F(GooglePlayManagerTest, OneScoreReportIsOneSubmissionEvenBeforeInit) {
    // Nothing signs in or starts the service beforehand, so the report has to activate it itself.
    // The score is too large for 32 bits (the signed limit is 2147483647), so narrowing it
    // anywhere on the way would change the recorded value.
    GooglePlayManager::ReportScore("board", 1234567890123);
    EXPECT_EQ(GamesServices::Scores(), (std::vector<engine::ScoreRecord>{{"board", 1234567890123, false}}));
    EXPECT_TRUE(GamesServices::IsActivated());
}

}  // namespace
