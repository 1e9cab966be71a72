/*
 * Signs the player in to or out of Google Play from one button. GoogleAction leads after a delay
 * to GoogleActionInvoke, which signs out or subscribes to both results and asks for a sign-in.
 * Either result refreshes the text and ends both subscriptions.
 */
#include "game/ui/popups/popup_options_controller.h"

#include "game/data/player_prefs_controller.h"
#include "game/menus/google_login.h"
#include "game/services/google_play_manager.h"

void PopupOptionsController::OnActivated() {
    if (auto* block = AndroidBlock.Get()) block->SetActive(true);
    Enable();
}

void PopupOptionsController::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // Invoke uses two of these strings below, so a name changed here must change there too.
    table.Add("GoogleAction", &PopupOptionsController::GoogleAction);
    table.Add("GoogleActionInvoke", &PopupOptionsController::GoogleActionInvoke);
    table.Add("LogOutAction", &PopupOptionsController::LogOutAction);
}

void PopupOptionsController::UpdateText() {
    if (auto* text = googleText.Get())
        text->UpdateText(GooglePlayManager::IsPlayerAuthenticated() ? "Log Out" : "Log In");
}

void PopupOptionsController::GoogleAction() {
    // The sign-in state is read when the delay ends, not at the tap.
    Invoke("GoogleActionInvoke", 0.5f);
}

void PopupOptionsController::GoogleActionInvoke() {
    if (GooglePlayManager::IsPlayerAuthenticated()) {
        GooglePlayManager::SignOut();
        Invoke("LogOutAction", 0.1f);
        // Written directly, so the text does not depend on what the manager reports right after
        // SignOut.
        if (auto* text = googleText.Get()) text->UpdateText("Log In");
        return;
    }
    Unsubscribe();  // so each is subscribed once
    GooglePlayManager::GoogleAuthFailed.Add(*this, &PopupOptionsController::EndAuthenticatioFailed);
    GooglePlayManager::GoogleAuthSuccessfull.Add(*this, &PopupOptionsController::SuccessAuthentication);
    PlayerPrefsController::firstSilent = true;
    // A tap asks with the sign-in screen: silently, once the process's one
    // retry is spent, a tap would never show it.
    GooglePlayManager::AuthenticatePlayer(false);
}

void PopupOptionsController::LogOutAction() {
    GoogleLogin::onGoogleLoginChanged.Fire();
}

void PopupOptionsController::SuccessAuthentication() {
    GoogleLogin::onGoogleLoginChanged.Fire();
    UpdateText();
    // Drops the failure handler too, or it would answer a later attempt.
    Unsubscribe();
}

void PopupOptionsController::EndAuthenticatioFailed() {
    UpdateText();
    Unsubscribe();
}

void PopupOptionsController::Unsubscribe() {
    // Also runs before the first Add, when neither handler is subscribed.
    GooglePlayManager::GoogleAuthFailed.Remove(*this, &PopupOptionsController::EndAuthenticatioFailed);
    GooglePlayManager::GoogleAuthSuccessfull.Remove(*this, &PopupOptionsController::SuccessAuthentication);
}
