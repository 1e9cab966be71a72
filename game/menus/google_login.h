#pragma once
// The main menu's games-service button pair: while its object is active it
// keeps the menu showing the leaderboards button when the player is signed
// in and the sign-in button otherwise, and switches again whenever the
// sign-in state changes (a sign-out from the options popup raises the event).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class MainMenuController;

class GoogleLogin final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the event's handler
    void OnLogOut();

public:  // set up with the scene object
    engine::Ref<MainMenuController> mainMenu;

public:  // raised when the sign-in state changed
    static inline EventExtensions::EventDelegate<> onGoogleLoginChanged;

    static void ResetForTesting() noexcept { onGoogleLoginChanged.Clear(); }
};
