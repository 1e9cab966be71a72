#pragma once
// The games-service sign-in button's side of the client, as far as the
// options popup needs it: the event raised when the sign-in state changed.

#include "game/core/event_delegate.h"

class GoogleLogin {
public:
    static inline EventExtensions::EventDelegate<> onGoogleLoginChanged;

    static void ResetForTesting() noexcept { onGoogleLoginChanged.Clear(); }

    GoogleLogin() = delete;
};
