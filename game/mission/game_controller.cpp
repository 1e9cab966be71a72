#include "game/mission/game_controller.h"

#include "game/core/static_reset.h"
#include "game/player/look/fps_controller.h"

namespace {
const StaticReset kReset{"GameController", &GameController::ResetForTesting};
}

void GameController::SetStartHeroRotation() {
    if (auto* look = FPSController::instance.Get()) look->SetRotationY(startHeroRotation);
}

void GameController::ResetForTesting() noexcept {
    inGameControlActive = true;
    startHeroRotation = 0;
}
