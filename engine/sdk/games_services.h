#pragma once
// The games-services client stand-in: a configuration, the platform object
// that signs the player in and takes achievements and scores, the "social"
// front that reaches the active platform, and the test side that scripts
// sign-in and reads what was sent. Main thread only; every answer is given on
// the main thread, inside the call or in the Input phase of a later frame.
//
// Sign-in answers (success, message): "Authenticated" on success,
// "Authentication failed" on failure. A sign-in while signed in succeeds at
// once. Achievement and score calls answer in the next frame, with success
// only while signed in; they are recorded either way.
//
// Default (a device without a network): silent and interactive sign-in both
// fail in the next frame. Sdk::Configure with signInSucceeds makes both succeed.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/delivery.h"

namespace engine {

class GamesClientConfiguration {
public:
    // The default configuration: no option is set.
    class Builder {
    public:
        [[nodiscard]] GamesClientConfiguration Build() const { return {}; }
    };
};

class GamesPlatform {
public:
    using SignInCallback = std::function<void(bool success, const std::string& message)>;
    using ResultCallback = std::function<void(bool success)>;

public:  // the one platform
    static void InitializeInstance(const GamesClientConfiguration& configuration);
    // Makes it the platform behind Social; returns it.
    static GamesPlatform& Activate();
    [[nodiscard]] static GamesPlatform& Instance();
    GamesPlatform(const GamesPlatform&) = delete;
    GamesPlatform& operator=(const GamesPlatform&) = delete;

public:  // the player
    void Authenticate(bool silent, SignInCallback callback);
    [[nodiscard]] bool IsAuthenticated() const;
    void SignOut();
    // Empty while nobody is signed in.
    [[nodiscard]] std::string GetUserId() const;
    [[nodiscard]] std::string GetUserDisplayName() const;

public:  // achievements and leaderboards; the callback may be empty
    void UnlockAchievement(const std::string& id, ResultCallback callback = {});
    void RevealAchievement(const std::string& id, ResultCallback callback = {});
    void IncrementAchievement(const std::string& id, int steps, ResultCallback callback = {});
    // Progress in percent; 100 or more unlocks.
    void ReportProgress(const std::string& id, double progress, ResultCallback callback = {});
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback callback = {});
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

private:
    GamesPlatform() = default;
};

// The engine's social front: the active platform's reports.
class Social final {
public:
    // Throws std::logic_error before GamesPlatform::Activate.
    [[nodiscard]] static GamesPlatform& Active();
    static void ReportScore(std::int64_t score, const std::string& leaderboardId,
                            GamesPlatform::ResultCallback callback = {});
    static void ReportProgress(const std::string& achievementId, double progress,
                               GamesPlatform::ResultCallback callback = {});

    Social() = delete;
};

struct AchievementRecord {
    bool isUnlocked = false;
    bool isRevealed = false;
    int steps = 0;        // sum of the increments
    double progress = 0;  // the last progress reported
};

struct ScoreRecord {
    std::string leaderboardId;
    std::int64_t score = 0;
    bool isThroughSocial = false;  // sent through Social rather than the platform object
    bool operator==(const ScoreRecord&) const = default;
};

// The test side of the client.
class GamesServices final {
public:  // scripting
    struct SignIn {
        bool succeeds = false;
        Delivery when = Delivery::NextFrame();
    };
    static void SetSilentSignIn(SignIn script);
    static void SetInteractiveSignIn(SignIn script);
    static void SetPlayer(std::string id, std::string displayName);
    // Ends every sign-in scripted to answer Never, in order of asking.
    static void CompletePendingSignIns(bool success);

public:  // what the game did
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static bool IsActivated();
    // "Authenticate silent", "Authenticate interactive", "SignOut", "UnlockAchievement <id>",
    // "IncrementAchievement <id> <steps>", "ReportProgress <id> <progress>", "ReportScore <board> <score>",
    // "ShowAchievementsUI", "ShowLeaderboardUI", in order.
    [[nodiscard]] static std::vector<std::string> Calls();
    [[nodiscard]] static std::map<std::string, AchievementRecord> Achievements();
    [[nodiscard]] static std::vector<ScoreRecord> Scores();
    [[nodiscard]] static int PendingSignInCount();

public:  // tests
    static void ResetForTesting();

    GamesServices() = delete;
};

}  // namespace engine
