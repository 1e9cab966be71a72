/*
 * Decides at creation whether to offer the games-service sign-in, and runs the prompt as a
 * coroutine. The click methods and the routine share popupLogin: a click clears it, and that ends
 * the wait in isPopup. Every way out of the routine passes through DestroyPrompt to AfterPrompt,
 * which either signs in or loads the saved state.
 */
#include "game/services/login.h"

#include <string>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/world.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/player_prefs_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/services/google_play_manager.h"

namespace {

constexpr std::string_view kLogTag = "[Login] ";
constexpr std::string_view kSlideIn = "SlideInTopPopup";
constexpr std::string_view kSlideOut = "SlideOutTopPopup";

}  // namespace

void Login::OnConstruct() {
    using engine::Prefs;
    // With nothing stored the first start gives 0 + 1 = 1, which is a prompt session.
    Session = SaturatingAdd(Prefs::GetInt(kSessionKey, 0), 1);
    dontAskMe = Prefs::GetInt(kDontAskKey, 0) != 0;
    selectPrefsVersion = Prefs::GetInt(kSelectPrefsVersionKey, 0) != 0;
    // Inverted on reading: a stored 1 means sign-in was tapped before, and makes the member false.
    PlayGameServicesLogin = Prefs::GetInt(kPlayGameServicesLoginKey, 0) == 0;

    // The connection is looked at only when session and switch allow a prompt. If it is gone again
    // at the store below, session 4 is saved as 3, and the next start is session 4 once more.
    popupLogin = IsPromptSession(Session) && !dontAskMe && IsOnline() && PlayGameServicesLogin;
    popupCloud = selectPrefsVersion;
    // The connection dropped between the two looks: this session is not
    // counted, so the prompt gets its chance at the next start.
    Prefs::SetInt(kSessionKey, popupLogin && !IsOnline() ? Session - 1 : Session);
    (void)Prefs::Save();
}

void Login::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("isPopup", &Login::isPopup);
    table.Add("ClickLogin", &Login::ClickLogin);
    table.Add("ClickNoLogin", &Login::ClickNoLogin);
}

bool Login::IsPromptSession(int session) noexcept {
    // Gives 1, 2, 4, 6, 8 and so on. The lower bound of 4 keeps out 0 and negative counts, which
    // can be even too.
    return session == 1 || session == 2 || (session >= 4 && session % 2 == 0);
}

engine::Routine Login::isPopup() {
    // An unwanted prompt still goes through DestroyPrompt, because the saved state must load
    // without it as well.
    if (!popupLogin) {
        DestroyPrompt();
        co_return;
    }
    engine::Log(std::string(kLogTag) + "the sign-in prompt opens in session " + std::to_string(Session));
    if (engine::Animation* clips = anim.Get()) clips->Play(kSlideIn);
    FlowManager::SelectHighestPriorityItem();
    while (popupLogin) co_await engine::WaitSeconds(kCheckSeconds);
    // The answer is seen at the next check, so the prompt goes up to about 1.5 s after the tap:
    // 0.5 of waiting and 1 of sliding.
    if (engine::Animation* clips = anim.Get()) clips->Play(kSlideOut);
    co_await engine::WaitSeconds(kSlideOutSeconds);
    DestroyPrompt();
}

void Login::ClickLogin() {
    engine::Log(std::string(kLogTag) + "the player chose to sign in");
    loginAction = true;
    // Only the stored value changes. The member stays true, so AfterPrompt does not ask for a
    // second sign-in in this run.
    engine::Prefs::SetInt(kPlayGameServicesLoginKey, 1);
    // Must precede the call below: AuthenticatePlayer clears this flag itself when it sends a
    // request.
    PlayerPrefsController::firstSilent = true;
    // The tap asks with the sign-in screen, as the menu's sign-in button does.
    GooglePlayManager::AuthenticatePlayer(false);
    popupLogin = false;
}

void Login::ClickNoLogin() {
    engine::Log(std::string(kLogTag) + "the player chose not to sign in");
    popupLogin = false;
}

bool Login::IsOnline() {
    return isConnected ? isConnected() : Device::IsConnected();
}

void Login::DestroyPrompt() {
    // Destruction waits for the end of the frame, so what follows still runs here.
    if (engine::GameObject* prompt = loginPopupObject.Get()) engine::Destroy(*prompt);
    AfterPrompt();
}

void Login::AfterPrompt() const {
    if (Global::prefsLoaded) return;
    const bool isOnline = IsOnline();
    if (!PlayGameServicesLogin && isOnline) {
        GooglePlayManager::AuthenticatePlayer(PlayerPrefsController::firstSilent);
        return;
    }
    // A sign-in tapped in this prompt and already through loads the state itself.
    if (isOnline && loginAction && GooglePlayManager::IsPlayerAuthenticated()) return;
    // Reached when offline, after a refusal, and when a sign-in tapped here has failed or is still
    // unanswered.
    if (PlayerPrefsController* controller = PlayerPrefsController::Instance()) controller->LoadPrefs();
}

static const StaticReset kReset{"Login", &Login::ResetForTesting};
