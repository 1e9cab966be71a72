/*
 * Refreshes the menu's button on activation and on each sign-in event; the refresh on activation
 * covers changes raised while the component was inactive and unsubscribed.
 */
#include "game/menus/google_login.h"

#include "game/core/static_reset.h"
#include "game/menus/main_menu_controller.h"

void GoogleLogin::OnActivated() {
    onGoogleLoginChanged.Add(*this, &GoogleLogin::OnLogOut);
    OnLogOut();
}

void GoogleLogin::OnDeactivated() {
    onGoogleLoginChanged.Remove(*this, &GoogleLogin::OnLogOut);
}

void GoogleLogin::OnLogOut() {
    if (MainMenuController* menu = mainMenu.Get()) menu->SelectLeaderGoogleBtn();
}

static const StaticReset kReset{"GoogleLogin", &GoogleLogin::ResetForTesting};
