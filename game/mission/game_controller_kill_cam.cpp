// The mission controller's part in the kill shot and the delayed post-game.

#include "engine/core/routine.h"
#include "game/core/routine_manager.h"
#include "game/core/time_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_controller.h"
#include "game/sequences/kill_cam_manager.h"

namespace {
engine::Routine PostGameAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    GameController::GoToPostGame();
}
}  // namespace

void GameController::StartKillCam() {
    onKillCam.Fire();
    inGameControlActive = false;
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScale(TimeManager::Timelines::Global, 0);
    InfraVisionHelper::TurnOffInravision(true);
    if (KillCamManager* manager = KillCamManager::instance.Get()) {
        manager->StartKillCam();
        return;
    }
    KillCamManager::ApplyShotWithoutKillCam();
}

void GameController::SaveTryGoToPostGame(float seconds) {
    RoutineManager::Instance().StartRoutine(PostGameAfter(seconds));
}
