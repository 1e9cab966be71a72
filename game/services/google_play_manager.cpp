#include "game/services/google_play_manager.h"

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/sdk/games_services.h"
#include "game/core/static_reset.h"
#include "game/data/player_prefs_controller.h"

namespace {

constexpr std::string_view kSucceededText = "Success";
constexpr std::string_view kFailedText = "Fail";

}  // namespace

void GooglePlayManager::Init() {
    if (initialized) return;
    const engine::GamesClientConfiguration configuration =
        engine::GamesClientConfiguration::Builder().Build();
    engine::GamesPlatform::InitializeInstance(configuration);
    client = &engine::GamesPlatform::Activate();
    initialized = true;
}

// --- sign-in ---

void GooglePlayManager::AuthenticatePlayer(bool silent) {
    Init();
    if (IsPlayerAuthenticated()) {
        PlayerAuthFinished(true, {}, silent);
        return;
    }
    if (isAuthenticating) return;
    isAuthenticating = true;
    PlayerPrefsController::firstSilent = false;
    // Set before asking: the client may answer inside the call.
    client->Authenticate(silent, [silent](bool success, const std::string& message) {
        PlayerAuthFinished(success, message, silent);
    });
}

void GooglePlayManager::PlayerAuthFinished(bool success, std::string_view /*message*/,
                                           bool /*wasSilentAttempt*/) {
    isAuthenticating = false;
    SignInCallback(success);
}

void GooglePlayManager::SignInCallback(bool success) {
    if (!success) {
        // The switch is cleared only once the attempt's last try failed: a
        // transient silent failure whose retry fails too must not be what
        // stops the automatic sign-in, nor one whose retry succeeds.
        if (retryAuthOnFail) {
            retryAuthOnFail = false;
            AuthenticatePlayer(false);
            return;
        }
        SetCanAutoAuth(false);
        Fire(GoogleAuthFailed);
        if (PlayerPrefsController* controller = PlayerPrefsController::Instance()) {
            controller->AuthenticationFailed(kFailedText);
        }
        return;
    }
    SetCanAutoAuth(true);
    Fire(GoogleAuthSuccessfull);
    if (PlayerPrefsController* controller = PlayerPrefsController::_instance.Get()) {
        controller->AuthenticationSucceeded(kSucceededText);
    }
}

bool GooglePlayManager::IsPlayerAuthenticated() {
    return client != nullptr && client->IsAuthenticated();
}

void GooglePlayManager::SignOut() {
    SetCanAutoAuth(false);
    // Before Init there is no client and nobody to sign out.
    if (client != nullptr) client->SignOut();
    Fire(OnGoogleSignOut);
}

std::optional<std::string> GooglePlayManager::GetUserName() {
    if (!IsPlayerAuthenticated()) return std::nullopt;
    return client->GetUserDisplayName();
}

bool GooglePlayManager::CanAutoAuth() {
    return engine::Prefs::GetInt(kCanAutoAuthKey, 1) == 1;
}

void GooglePlayManager::SetCanAutoAuth(bool value) {
    engine::Prefs::SetInt(kCanAutoAuthKey, value ? 1 : 0);
    (void)engine::Prefs::Save();
}

// --- screens ---

void GooglePlayManager::ShowAchievments() {
    if (IsPlayerAuthenticated()) client->ShowAchievementsUI();
}

void GooglePlayManager::ShowLeaderboards() {
    // The screen is the games service's own: the log is the game's only trace of it.
    if (!IsPlayerAuthenticated()) {
        engine::Log("[GooglePlayManager] no leaderboards: nobody is signed in");
        return;
    }
    client->ShowLeaderboardUI();
    engine::Log("[GooglePlayManager] the leaderboards are shown");
}

// --- achievements and scores ---

void GooglePlayManager::UnlockAchievement(const std::string& id) {
    if (!IsPlayerAuthenticated() || engine::Application::platform() != engine::RuntimePlatform::Android)
        return;
    client->UnlockAchievement(id, &UnlockAchievmentCallback);
}

void GooglePlayManager::ReportAchievement(const std::string& id) {
    if (IsPlayerAuthenticated()) client->UnlockAchievement(id, &AchievReportFinished);
}

void GooglePlayManager::IncrementAchievement(const std::string& id, int steps) {
    if (IsPlayerAuthenticated()) client->IncrementAchievement(id, steps, &AchievReportFinished);
}

void GooglePlayManager::SetAchievement(const std::string& id, int steps) {
    if (IsPlayerAuthenticated())
        client->ReportProgress(id, static_cast<double>(steps), &AchievReportFinished);
}

void GooglePlayManager::ReportScore(const std::string& id, std::int64_t value) {
    // Once: a second report of the same value through the social front would
    // only double the traffic.
    Client().ReportScore(value, id, &ScoreReportFinished);
}

engine::GamesPlatform& GooglePlayManager::Client() {
    Init();
    return *client;
}

void GooglePlayManager::ResetForTesting() noexcept {
    GoogleAuthSuccessfull.Clear();
    GoogleAuthFailed.Clear();
    OnGoogleSignOut.Clear();
    client = nullptr;
    initialized = false;
    isAuthenticating = false;
    retryAuthOnFail = true;
}

static const StaticReset kReset{"GooglePlayManager", &GooglePlayManager::ResetForTesting};
