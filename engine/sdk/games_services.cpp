/*
 * Plays the games service in memory: it records each request, keeps the sign-in flag and answers
 * through callbacks. The platform object and the social front share one ClientState, and both send
 * scores and progress through the same two helpers. Sign-in follows a script set beforehand: it is
 * answered through the pump, or parked in a pending list until CompletePendingSignIns. Social
 * needs Activate first, while the platform object can be used without it.
 */
#include "engine/sdk/games_services.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/sdk/sdk_pump.h"

namespace engine {
namespace {

constexpr const char* kSuccessMessage = "Authenticated";
constexpr const char* kFailureMessage = "Authentication failed";

// Everything the client remembers sits in this one struct, so a reset is a single assignment.
struct ClientState {
    bool isInitialized = false;
    bool isActivated = false;
    bool isSignedIn = false;
    GamesServices::SignIn silent;
    GamesServices::SignIn interactive;
    std::string playerId = "g01234567890123456789";
    std::string playerName = "Player";
    std::vector<GamesPlatform::SignInCallback> pending;  // sign-ins that answer Never
    std::vector<std::string> calls;
    std::map<std::string, AchievementRecord> achievements;
    std::vector<ScoreRecord> scores;
};

ClientState& Client() {
    static ClientState state;
    return state;
}

void Answer(bool success, const GamesPlatform::SignInCallback& callback) {
    // The flag is set before the callback runs, so a callback that asks for the player's id
    // already gets it. A failure leaves the flag as it was.
    if (success) Client().isSignedIn = true;
    if (callback) callback(success, success ? kSuccessMessage : kFailureMessage);
}

// Results follow the sign-in state when they arrive, as the service would judge them.
void AnswerLater(GamesPlatform::ResultCallback callback) {
    // A score sent while signed in, followed by SignOut before the next frame, therefore answers
    // false.
    SdkPump::Deliver(Delivery::NextFrame(), [callback = std::move(callback)] {
        if (callback) callback(Client().isSignedIn);
    });
}

// Default stream format keeps six significant digits and drops trailing zeros: 50.0 becomes "50"
// and 33.3333333 becomes "33.3333". std::to_string would give "50.000000", which changes the
// recorded call text.
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void Score(std::int64_t score, const std::string& leaderboardId, bool isThroughSocial,
           GamesPlatform::ResultCallback callback) {
    Client().calls.push_back("ReportScore " + leaderboardId + " " + std::to_string(score));
    // The call text is the same for both routes; this flag is what tells them apart.
    Client().scores.push_back({leaderboardId, score, isThroughSocial});
    AnswerLater(std::move(callback));
}

void Progress(const std::string& id, double progress, GamesPlatform::ResultCallback callback) {
    Client().calls.push_back("ReportProgress " + id + " " + NumberText(progress));
    // The look-up creates the record on first mention, so a report of 0 also adds an achievement
    // to the map.
    AchievementRecord& record = Client().achievements[id];
    record.progress = progress;
    // Unlocking is one-way: a report of 100 followed by 40 leaves progress at 40 and the
    // achievement unlocked. isRevealed is not touched here, unlike in UnlockAchievement.
    if (progress >= 100) record.isUnlocked = true;
    AnswerLater(std::move(callback));
}

}  // namespace

void GamesPlatform::InitializeInstance(const GamesClientConfiguration& /*configuration*/) {
    Client().isInitialized = true;
}

GamesPlatform& GamesPlatform::Activate() {
    Client().isActivated = true;
    return Instance();
}

GamesPlatform& GamesPlatform::Instance() {
    static GamesPlatform platform;
    return platform;
}

void GamesPlatform::Authenticate(bool silent, SignInCallback callback) {
    ClientState& client = Client();
    client.calls.emplace_back(silent ? "Authenticate silent" : "Authenticate interactive");
    // When already signed in, the callback runs before Authenticate returns and the script is not
    // consulted, so callers must be ready for an answer inside the call.
    if (client.isSignedIn) {
        Answer(true, callback);
        return;
    }
    // Copied at the time of asking, so a script set later affects later sign-ins, not this one.
    const GamesServices::SignIn script = silent ? client.silent : client.interactive;
    if (script.when.IsNever()) {
        // An empty callback is parked too. It counts as pending, and completing it with success
        // still signs the player in.
        client.pending.push_back(std::move(callback));
        return;
    }
    SdkPump::Deliver(script.when, [succeeds = script.succeeds, callback = std::move(callback)] {
        Answer(succeeds, callback);
    });
}

bool GamesPlatform::IsAuthenticated() const {
    return Client().isSignedIn;
}

void GamesPlatform::SignOut() {
    Client().calls.emplace_back("SignOut");
    // Pending sign-ins stay in the list, so one completed with success later signs the player in
    // again.
    Client().isSignedIn = false;
}

std::string GamesPlatform::GetUserId() const {
    return Client().isSignedIn ? Client().playerId : std::string();
}

std::string GamesPlatform::GetUserDisplayName() const {
    return Client().isSignedIn ? Client().playerName : std::string();
}

void GamesPlatform::UnlockAchievement(const std::string& id, ResultCallback callback) {
    Client().calls.push_back("UnlockAchievement " + id);
    AchievementRecord& record = Client().achievements[id];
    // Progress and steps keep their values, so an unlocked record may still show progress 0.
    record.isUnlocked = true;
    record.isRevealed = true;
    AnswerLater(std::move(callback));
}

void GamesPlatform::RevealAchievement(const std::string& id, ResultCallback callback) {
    Client().calls.push_back("RevealAchievement " + id);
    Client().achievements[id].isRevealed = true;
    AnswerLater(std::move(callback));
}

void GamesPlatform::IncrementAchievement(const std::string& id, int steps, ResultCallback callback) {
    Client().calls.push_back("IncrementAchievement " + id + " " + std::to_string(steps));
    // Steps add up, so 3 and then 2 give 5. No total unlocks the achievement here.
    Client().achievements[id].steps += steps;
    AnswerLater(std::move(callback));
}

void GamesPlatform::ReportProgress(const std::string& id, double progress, ResultCallback callback) {
    Progress(id, progress, std::move(callback));
}

void GamesPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                ResultCallback callback) {
    Score(score, leaderboardId, false, std::move(callback));
}

void GamesPlatform::ShowAchievementsUI() {
    Client().calls.emplace_back("ShowAchievementsUI");
}

void GamesPlatform::ShowLeaderboardUI() {
    Client().calls.emplace_back("ShowLeaderboardUI");
}

GamesPlatform& Social::Active() {
    // Only Activate counts; InitializeInstance is not checked.
    if (!Client().isActivated) throw std::logic_error("Social::Active before GamesPlatform::Activate");
    return GamesPlatform::Instance();
}

// Active() is called just for its exception, and before Score, so a call made too early records
// nothing.
void Social::ReportScore(std::int64_t score, const std::string& leaderboardId,
                         GamesPlatform::ResultCallback callback) {
    (void)Active();
    Score(score, leaderboardId, true, std::move(callback));
}

// Achievement records keep no mark of the route, so a report through here looks the same as one
// through the platform object.
void Social::ReportProgress(const std::string& achievementId, double progress,
                            GamesPlatform::ResultCallback callback) {
    (void)Active();
    Progress(achievementId, progress, std::move(callback));
}

void GamesServices::SetSilentSignIn(SignIn script) {
    Client().silent = script;
}

void GamesServices::SetInteractiveSignIn(SignIn script) {
    Client().interactive = script;
}

void GamesServices::SetPlayer(std::string id, std::string displayName) {
    // Takes effect at once, even for a player who is already signed in.
    Client().playerId = std::move(id);
    Client().playerName = std::move(displayName);
}

void GamesServices::CompletePendingSignIns(bool success) {
    // Callbacks may sign in again, which could add to the list: walk a copy.
    std::vector<GamesPlatform::SignInCallback> pending;
    // The shared list is empty before the first callback runs. With two waiting, success false and
    // the first one asking again under a Never script, this call answers two and leaves one
    // pending for the next call.
    pending.swap(Client().pending);
    for (const auto& callback : pending) Answer(success, callback);
}

bool GamesServices::IsInitialized() {
    return Client().isInitialized;
}

bool GamesServices::IsActivated() {
    return Client().isActivated;
}

std::vector<std::string> GamesServices::Calls() {
    return Client().calls;
}

std::map<std::string, AchievementRecord> GamesServices::Achievements() {
    return Client().achievements;
}

std::vector<ScoreRecord> GamesServices::Scores() {
    return Client().scores;
}

int GamesServices::PendingSignInCount() {
    return static_cast<int>(Client().pending.size());
}

void GamesServices::ResetForTesting() {
    // Parked sign-in callbacks are dropped without being called.
    Client() = ClientState{};
}

}  // namespace engine
