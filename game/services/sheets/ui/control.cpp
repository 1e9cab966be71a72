/*
 * Creates the AuthManager when the panel is constructed, then copies its state into the labels on
 * each frame update. The button's method is registered by name in DeclareMethods and only requests
 * a new token; the result shows up through a later RefreshAuth.
 */
#include "game/services/sheets/ui/control.h"

#include <charconv>

#include "engine/core/method_table.h"
#include "game/services/sheets/auth_manager.h"

namespace Vexmo::GoogleDriveAccess::UI {

void Control::OnConstruct() {
    AuthManager::Create();
}

void Control::FrameUpdate() {
    RefreshAuth();
}

void Control::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("AuthAction", &Control::AuthAction);
    table.Add("TestLoad", &Control::TestLoad);
}

// Runs every frame: the texts are built in buffers kept between frames, so a
// steady state allocates nothing.
void Control::RefreshAuth() {
    const AuthManager* auth = AuthManager::Instance();
    if (auth == nullptr) return;
    // assign and append reuse the string's capacity.
    statusText.assign(AuthManager::StatusName(auth->Status()));
    const bool isValid = auth->IsTokenValid();
    // The token is dereferenced only after IsTokenValid said yes. The failure reason is shown just
    // when there is no valid token.
    if (isValid) {
        char seconds[16];
        const auto written =
            std::to_chars(seconds, seconds + sizeof seconds, auth->AccessToken()->ExpirationSeconds());
        statusText.append("\nExpiring in: ").append(seconds, written.ptr);
    } else if (auth->Status() == AuthManager::AuthStatus::AuthFailed) {
        statusText.append("\nReason:\n").append(auth->AuthFailureReason());
    }
    // Each label is optional and checked on its own.
    if (engine::Text* label = authButtonLabel.Get()) label->text = isValid ? kForceReauthLabel : kAuthLabel;
    if (engine::Text* label = authStatusLabel.Get()) label->text = statusText;
}

void Control::AuthAction() {
    if (AuthManager* auth = AuthManager::Instance()) auth->RequestAuth();
}

}  // namespace Vexmo::GoogleDriveAccess::UI
