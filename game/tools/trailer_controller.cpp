/*
 * Replaces the mission record's fakeEnemies with one of several prepared lists as soon as the
 * object is constructed.
 */
#include "game/tools/trailer_controller.h"

#include "game/core/static_reset.h"

namespace {

const StaticReset kReset{"TrailerController", &TrailerController::ResetForTesting};

}  // namespace

void TrailerController::OnConstruct() {
    instance = engine::Ref<TrailerController>(*this);
    OverriderEnemis();
}

void TrailerController::OverriderEnemis() {
    if (listIndex < 0 || listIndex >= static_cast<int>(enemyLists.size())) return;
    std::vector<BasicMission::EnemySpawnData> enemies;
    for (const TrailerEnemyData& entry : enemyLists[static_cast<size_t>(listIndex)].enemyList) {
        BasicMission::EnemySpawnData enemy;
        enemy.enemyID = entry.enemyID;
        // Each entry becomes its own record with a maximum of one and a single spawner, so two
        // entries with the same enemyID stay two records.
        enemy.maximumInMission = 1;
        enemy.spawns = std::vector<int>{entry.spawnerID};
        enemies.push_back(enemy);
    }
    missionData.fakeEnemies = std::move(enemies);
}
