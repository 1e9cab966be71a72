#include "game/mission/spawn_controller.h"

#include <algorithm>

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"

namespace {
const StaticReset kReset{"SpawnController", &SpawnController::ResetForTesting};

void Drop(std::vector<engine::Ref<NavPointEnemyController>>& list, const NavPointEnemyController& enemy) {
    std::erase_if(list, [&](const engine::Ref<NavPointEnemyController>& entry) { return entry.Get() == &enemy; });
}
}  // namespace

void SpawnController::OnConstruct() {
    instance = this;
}

void SpawnController::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

void SpawnController::RemoveEnemy(NavPointEnemyController& enemy) {
    Drop(targetEnemies, enemy);
    Drop(fakeEnemies, enemy);
    Drop(dyingEnemies, enemy);
    dyingEnemies.emplace_back(&enemy);
}

void SpawnController::EnemyDestroyed(NavPointEnemyController& enemy) {
    Drop(enemiesOnMap, enemy);
    Drop(dyingEnemies, enemy);
}
