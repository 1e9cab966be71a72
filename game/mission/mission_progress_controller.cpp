#include "game/mission/mission_progress_controller.h"

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/mission_initializer.h"

namespace {
const StaticReset kReset{"MissionProgressController", &MissionProgressController::ResetForTesting};
}  // namespace

void MissionProgressController::OnConstruct() {
    instance = this;
}

void MissionProgressController::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

void MissionProgressController::TargetEscaped(NavPointEnemyController& enemy) {
    ++(enemy.IsTargetEnemy() ? targetEscapes : fakeEscapes);
}

void MissionProgressController::ReportKill(int /*id*/) {
    ++reportedKills;
}

bool MissionProgressController::UpdateMissionProgress(int /*killedEnemyID*/, HitBoxType /*killShotType*/,
                                                      int /*gunID*/) {
    ++kills;
    return false;
}

bool MissionProgressController::CompareKillAndMissionTarget(int killedEnemyID,
                                                            HitBoxType killShotType) const {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (!mission) return false;
    const GameMissionData& data = mission->thisMission;
    if (killedEnemyID != data.GetTargetEnemyID()) return false;
    if (data.killType != HitBoxType::Any && killShotType != data.killType) return false;
    return kills + 1 >= data.targetsToKill;
}
