#include "game/mission/game_controller.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"GameController", &GameController::ResetForTesting};
