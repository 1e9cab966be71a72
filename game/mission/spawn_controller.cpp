#include "game/mission/spawn_controller.h"

#include <algorithm>

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/mission_enemy_bundles.h"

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

void SpawnController::PrepareMissionSpawners(const GameMissionData& /*mission*/) {
    DestroyEnemies();
}

void SpawnController::TargetEscaped(NavPointEnemyController& enemy) {
    Drop(targetEnemies, enemy);
}

void SpawnController::FakeEscaped(NavPointEnemyController& enemy) {
    Drop(fakeEnemies, enemy);
}

void SpawnController::DestroyEnemies() {
    // Returning an enemy may report back into these lists, so walk a copy.
    const std::vector<engine::Ref<NavPointEnemyController>> onMap = enemiesOnMap;
    for (const engine::Ref<NavPointEnemyController>& entry : onMap) {
        NavPointEnemyController* enemy = entry.Get();
        if (!enemy) continue;
        enemy->ReleasePooledObjects();
        if (MissionEnemyBundles* bundles = MissionEnemyBundles::instance.Get()) bundles->ReturnEnemy(*enemy);
    }
    enemiesOnMap.clear();
    fakeEnemies.clear();
    targetEnemies.clear();
    dyingEnemies.clear();
}

void SpawnController::DisableShowcase() {
    for (const auto* list : {&targetEnemies, &fakeEnemies}) {
        for (const engine::Ref<NavPointEnemyController>& entry : *list) {
            if (NavPointEnemyController* enemy = entry.Get()) {
                enemy->isShowcase = false;
                enemy->StartLogic();
            }
        }
    }
}

void SpawnController::EnableShadows() {
    for (const auto* list : {&targetEnemies, &fakeEnemies}) {
        for (const engine::Ref<NavPointEnemyController>& entry : *list) {
            if (NavPointEnemyController* enemy = entry.Get()) enemy->EnableShadows();
        }
    }
}
