#include "game/mission/game_controller.h"

#include "game/core/static_reset.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/look/fps_controller.h"
#include "game/sequences/qte_manager.h"

namespace {
const StaticReset kReset{"GameController", &GameController::ResetForTesting};
}  // namespace

void GameController::GoToPostGame() {
    if (GameStatusHolder::gameStatus == GameStatus::Loader) return;
    GameStatusHolder::gameStatus = GameStatus::Loader;
    PostGame.Fire();
}

void GameController::TryGoToPostGame(bool win, float /*delaySeconds*/) {
    ++postGameRequests;
    lastPostGameWin = win;
    GoToPostGame();
}

void GameController::SetStartHeroRotation() {
    if (auto* look = FPSController::instance.Get()) look->SetRotationY(startHeroRotation);
}

void GameController::LaunchQTE(NavPointEnemyController& attacker) {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (GameStatusHolder::gameStatus != GameStatus::Ingame || (progress && progress->waitingForLevelEnd))
        return;
    inGameControlActive = false;
    if (QTEManager* qte = QTEManager::instance.Get()) qte->PreStart(attacker);
}
