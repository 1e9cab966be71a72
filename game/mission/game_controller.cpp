#include "game/mission/game_controller.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"GameController", &GameController::ResetForTesting};
}  // namespace
