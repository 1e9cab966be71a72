#pragma once
// The static front of the games-services client: initialisation, silent and
// interactive sign-in with one automatic interactive retry per process,
// sign-out, achievements, the achievements and leaderboards screens and
// score reports.
//
// The sign-in answer is handled inside the client's callback (events, the
// save controller, the retry), so the client must answer on the main thread:
// the engine's client answers inside the call or in a later frame's Input
// phase, never from another thread. Achievement and score answers are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/event_delegate.h"

namespace engine {
class GamesPlatform;
}

class GooglePlayManager {
public:
    static constexpr std::string_view kCanAutoAuthKey = "CanAutoLogGPS";

public:  // the client
    static void Init();

public:  // sign-in
    // Signed in already: a success at once, without asking the service. A
    // request already outstanding: nothing.
    static void AuthenticatePlayer(bool silent);
    // The client's answer; the message and the silent flag are not used.
    static void PlayerAuthFinished(bool success, std::string_view message, bool wasSilentAttempt);
    // The first failure of the process is followed by one interactive attempt;
    // later failures clear the automatic sign-in and reach the listeners and
    // the save controller.
    static void SignInCallback(bool success);
    [[nodiscard]] static bool IsPlayerAuthenticated();
    [[nodiscard]] static bool IsAuthenticating() noexcept { return isAuthenticating; }
    static void SignOut();
    // None while nobody is signed in.
    [[nodiscard]] static std::optional<std::string> GetUserName();

    // Whether the start-up may sign in by itself: only a stored 1 counts.
    [[nodiscard]] static bool CanAutoAuth();
    // Stores 1 or 0 and flushes the stored settings at once.
    static void SetCanAutoAuth(bool value);

public:  // screens, shown only while signed in
    static void ShowAchievments();
    static void ShowLeaderboards();

public:  // achievements and scores
    // Only while signed in on Android.
    static void UnlockAchievement(const std::string& id);
    // Only while signed in.
    static void ReportAchievement(const std::string& id);
    static void IncrementAchievement(const std::string& id, int steps);
    static void SetAchievement(const std::string& id, int steps);
    // One submission through the client; no sign-in check here (the
    // leaderboards check before they send).
    static void ReportScore(const std::string& id, std::int64_t value);

public:  // result callbacks, empty
    static void ScoreReportFinished(bool /*success*/) {}
    static void AchievReportFinished(bool /*success*/) {}
    static void UnlockAchievmentCallback(bool /*success*/) {}
    static void ResetLoginFlag() {}

public:  // events, raised only when they have listeners
    static inline EventExtensions::EventDelegate<> GoogleAuthSuccessfull;
    static inline EventExtensions::EventDelegate<> GoogleAuthFailed;
    static inline EventExtensions::EventDelegate<> OnGoogleSignOut;

public:                                                     // state, at its values at program start
    static inline engine::GamesPlatform* client = nullptr;  // the active platform, set by Init
    static inline bool initialized = false;
    static inline bool isAuthenticating = false;  // a sign-in request is outstanding
    static inline bool retryAuthOnFail = true;    // spent by the first failure, never set again

    static void ResetForTesting() noexcept;

    GooglePlayManager() = delete;

private:
    // The client, initialised first when needed, for the score report, which
    // makes no sign-in check.
    [[nodiscard]] static engine::GamesPlatform& Client();
};
