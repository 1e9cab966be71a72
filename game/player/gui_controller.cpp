#include "game/player/gui_controller.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"GUIController", &GUIController::ResetForTesting};
