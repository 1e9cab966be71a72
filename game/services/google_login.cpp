/*
 * Registers GoogleLogin's reset, which drops the listeners of the sign-in event.
 */
#include "game/services/google_login.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"GoogleLogin", &GoogleLogin::ResetForTesting};
