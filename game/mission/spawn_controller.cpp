#include "game/mission/spawn_controller.h"

#include <algorithm>

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"

namespace {
const StaticReset kReset{"SpawnController", &SpawnController::ResetForTesting};

void Drop(std::vector<engine::Ref<NavPointEnemyController>>& list, const NavPointEnemyController& enemy) {
    std::erase_if(list,
                  [&](const engine::Ref<NavPointEnemyController>& entry) { return entry.Get() == &enemy; });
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

std::vector<NavPointEnemyController*> SpawnController::OrderEnemies(float sceneHitDistance) const {
    std::vector<NavPointEnemyController*> ordered;
    for (const auto* list : {&targetEnemies, &fakeEnemies, &dyingEnemies}) {
        for (const engine::Ref<NavPointEnemyController>& enemy : *list) {
            NavPointEnemyController* controller = enemy.Get();
            // The enemy measures its distance once a frame and keeps it.
            if (controller != nullptr && controller->GetDistanceToPlayer() < sceneHitDistance) {
                ordered.push_back(controller);
            }
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->GetDistanceToPlayer() < b->GetDistanceToPlayer(); });
    return ordered;
}
