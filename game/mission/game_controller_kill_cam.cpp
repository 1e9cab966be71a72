// The delayed hand-over to the results when no controller is on the map to
// schedule it by name.

#include "engine/core/routine.h"
#include "game/core/routine_manager.h"
#include "game/mission/game_controller.h"

namespace {
engine::Routine PostGameAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    GameController::GoToPostGame();
}
}  // namespace

void GameController::SaveTryGoToPostGame(float seconds) {
    if (GameController* controller = instance.Get()) {
        controller->Invoke("GoToPostGame", seconds);
        return;
    }
    RoutineManager::Instance().StartRoutine(PostGameAfter(seconds));
}
