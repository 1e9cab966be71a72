#include "game/mission/spawn_controller.h"

#include <algorithm>

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"

static const StaticReset kReset{"SpawnController", &SpawnController::ResetForTesting};

std::vector<NavPointEnemyController*> SpawnController::OrderEnemies(float sceneHitDistance) const {
    std::vector<NavPointEnemyController*> ordered;
    for (const auto* list : {&targetEnemies, &decoyEnemies, &dyingEnemies}) {
        for (const engine::Ref<NavPointEnemyController>& enemy : *list) {
            NavPointEnemyController* controller = enemy.Get();
            if (controller != nullptr && controller->distanceToPlayer < sceneHitDistance) ordered.push_back(controller);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        return a->distanceToPlayer < b->distanceToPlayer;
    });
    return ordered;
}
