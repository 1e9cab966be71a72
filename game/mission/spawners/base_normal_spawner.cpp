/*
 * Places all enemies of a mission in one pass, with no routine or waves. The spawn controller
 * calls GetCrossPointsMission first and PrepareSpawner after it, which prepares the routes and
 * then spawns the targets and each fake kind. Both go through SpawnKind, which finds a route,
 * takes an enemy, registers it with the SpawnController, sets its stats and finishes in
 * PostSpawnSetup.
 */
#include "game/mission/spawners/base_normal_spawner.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
// The first `maximumInMission` route numbers of the kind.
void AppendRoutes(const BasicMission::EnemySpawnData& kind, std::vector<int>& routes) {
    // Besides skipping empty kinds, this keeps a negative maximum from turning into a huge size_t
    // in the cast below.
    if (!kind.spawns || kind.maximumInMission < 1) return;
    // With 5 routes and a maximum of 3 the first 3 are taken; with 2 routes and a maximum of 3,
    // both are.
    const auto count = std::min(kind.spawns->size(), static_cast<size_t>(kind.maximumInMission));
    routes.insert(routes.end(), kind.spawns->begin(),
                  kind.spawns->begin() + static_cast<std::ptrdiff_t>(count));
}
}  // namespace

void BaseNormalSpawner::PrepareSpawner(const GameMissionData& mission) {
    PrepareRoutes(mission);
    SpawnTargetEnemy(mission);
    if (!mission.fakeEnemies) return;
    for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies) SpawnFakeEnemy(fake);
}

void BaseNormalSpawner::SpawnTargetEnemy(const GameMissionData& mission) {
    SpawnKind(mission.targetEnemy, true);
}

void BaseNormalSpawner::SpawnFakeEnemy(const BasicMission::EnemySpawnData& fake) {
    SpawnKind(fake, false);
}

void BaseNormalSpawner::SpawnKind(const BasicMission::EnemySpawnData& kind, bool isTarget) {
    for (int i = 0; i < kind.maximumInMission; ++i) {
        NavPointRoute* route = FindRoute(kind, i);
        if (!route) return;
        NavPointEnemyController* enemy = TakeEnemy(kind.enemyID);
        // Skips this enemy only, and its route goes unused: if the take fails for i = 1, the enemy
        // at i = 2 still gets entry 2.
        if (!enemy) continue;
        enemy->transform().SetPosition(GlobalHelper::TerrainFloor(engine::Vector3::zero()));
        // Only ever raised here, so a kind without zombies does not undo what an earlier kind set.
        if (kind.IsZombie()) GameStatusHolder::ingameCombatEnabled = true;
        if (isTarget) {
            SpawnController::AddTargetEnemy(*enemy);
        } else {
            SpawnController::AddFakeEnemy(*enemy);
        }
        // Must come before PostSpawnSetup, which reads the route's first point to place a
        // showcase.
        enemy->navPointRoute = route;
        enemy->UpdateEnemyStats(kind.enemyID, true, false, kind);
        PostSpawnSetup(*enemy);
    }
}

void BaseNormalSpawner::PostSpawnSetup(NavPointEnemyController& enemy) {
    enemy.enemySpawner = this;
    enemy.OnCreated();
    if (MissionInitializer::IsBossMission()) enemy.transform().SetLocalScale(Constants::bossScale);
    if (!TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) {
        const NavPointRoute* route = enemy.navPointRoute.Get();
        // A missing route, a route without points or an unresolved first point gives null. The
        // enemy then keeps its position but still becomes a showcase.
        const NavPoint* start = route && !route->points.empty() ? route->points.front().Get() : nullptr;
        if (start) {
            enemy.transform().SetPositionAndRotation(start->transform().position(),
                                                     start->transform().rotation());
        }
        // Set before ReInitialize, so the flag is already in place when the enemy's new life
        // begins.
        enemy.isShowcase = true;
    }
    enemy.ReInitialize();
}

void BaseNormalSpawner::GetCrossPointsMission(const GameMissionData& mission) {
    std::vector<int> routes;
    // Clamped at 0, because a negative count would convert to an enormous size. The reserve only
    // saves reallocations; the routes actually appended may be fewer.
    routes.reserve(static_cast<size_t>(std::max(0, mission.CountMissionEnemies())));
    AppendRoutes(mission.targetEnemy, routes);
    if (mission.fakeEnemies) {
        for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies) AppendRoutes(fake, routes);
    }
    // Starts from an empty list, so no crossings of an earlier mission stay in it.
    crossPointList = {};
    CrossPointManager::GetCrossPointsMission(routes, navPointSpawnDict, crossPointList);
}
