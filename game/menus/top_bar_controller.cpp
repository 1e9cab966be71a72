#include "game/menus/top_bar_controller.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"TopBarController", &TopBarController::ResetForTesting};
