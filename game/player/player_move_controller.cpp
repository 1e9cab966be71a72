/*
 * Publishes the constructed controller as instance; removal clears it only if it is still this
 * one, sparing a newer controller.
 */
#include "game/player/player_move_controller.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"PlayerMoveController", &PlayerMoveController::ResetForTesting};
}  // namespace

void PlayerMoveController::OnConstruct() {
    instance = this;
}

void PlayerMoveController::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}
