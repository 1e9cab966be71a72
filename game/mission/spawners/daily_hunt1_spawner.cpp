/*
 * Spawns a daily hunt whose targets and fakes all draw from one list of routes, that of the target
 * kind. PrepareSpawner sets the alert flag, logs a shortage of routes, prepares the routes and
 * calls SpawnEnemies. The targets are placed first, and the same list then passes by reference to
 * SpawnFakeEnemy, so the order of the kinds decides who gets a route when there are too few.
 */
#include "game/mission/spawners/daily_hunt1_spawner.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "game/core/global_helper.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/spawn_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
int RouteCount(const BasicMission::EnemySpawnData& kind) {
    return kind.spawns ? static_cast<int>(kind.spawns->size()) : 0;
}
}  // namespace

void DailyHunt1Spawner::PrepareSpawner(const GameMissionData& mission) {
    // Must be set before the spawning, because SpawnFakeEnemy passes this flag on to
    // UpdateEnemyStats.
    GameStatusHolder::freelanceEnemyAlerted = mission.attackOnStart;
    // A shortage is only logged and spawning goes on: with 6 routes for 8 enemies the message is
    // written, and enemies are placed until the draws give no route.
    if (RouteCount(mission.targetEnemy) < mission.CountMissionEnemies()) {
        engine::LogError("[DailyHunt1Spawner] daily hunt " + std::to_string(mission.id) + " has " +
                         std::to_string(mission.CountMissionEnemies()) + " enemies on " +
                         std::to_string(RouteCount(mission.targetEnemy)) +
                         " target routes; the enemies without a route are left out");
    }
    PrepareRoutes(mission);
    SpawnEnemies(mission);
}

NavPointRoute* DailyHunt1Spawner::NextRoute(std::vector<int>& remaining) const {
    const std::optional<int> number = GetSpawner(remaining);
    // Null both when the draw yields no number and when the number has no route. The callers do
    // not tell these apart and stop spawning in either case.
    return number ? FindRoute(*number) : nullptr;
}

void DailyHunt1Spawner::Place(NavPointEnemyController& enemy, NavPointRoute& route) {
    enemy.transform().SetPosition(GlobalHelper::TerrainFloor(engine::Vector3::zero()));
    enemy.navPointRoute = &route;
}

void DailyHunt1Spawner::SpawnEnemies(const GameMissionData& mission) {
    const BasicMission::EnemySpawnData& target = mission.targetEnemy;
    // A copy, so the draws leave the mission's own list untouched. A missing list becomes an empty
    // one.
    std::vector<int> remaining = target.spawns.value_or(std::vector<int>{});
    for (int i = 0; i < target.maximumInMission; ++i) {
        NavPointRoute* route = NextRoute(remaining);
        if (!route) return;  // targets and fakes alike
        NavPointEnemyController* enemy = TakeEnemy(target.enemyID);
        // The route has already been drawn here, so a failed take uses up one turn of the loop and
        // its draw without placing an enemy.
        if (!enemy) continue;
        // The route is assigned here, ahead of PostSpawnSetup, so OnCreated and ReInitialize find
        // it in place.
        Place(*enemy, *route);
        if (target.IsZombie()) GameStatusHolder::ingameCombatEnabled = true;
        SpawnController::AddTargetEnemy(*enemy);
        enemy->UpdateEnemyStats(target.enemyID, true, mission.attackOnStart, target);
        PostSpawnSetup(*enemy);
    }
    if (!mission.fakeEnemies) return;
    for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies)
        SpawnFakeEnemy(fake, target, remaining);
}

void DailyHunt1Spawner::SpawnFakeEnemy(const BasicMission::EnemySpawnData& fake,
                                       const BasicMission::EnemySpawnData& target,
                                       std::vector<int>& remaining) {
    for (int i = 0; i < fake.maximumInMission; ++i) {
        NavPointRoute* route = NextRoute(remaining);
        // Ends this fake kind only. SpawnEnemies still goes on to the next kind, which makes a
        // draw of its own.
        if (!route) return;
        NavPointEnemyController* enemy = TakeEnemy(fake.enemyID);
        if (!enemy) continue;
        Place(*enemy, *route);
        if (fake.IsZombie()) GameStatusHolder::ingameCombatEnabled = true;
        // The fake list keeps this enemy out of targetCount, although it shares the target's
        // routes and stat data.
        SpawnController::AddFakeEnemy(*enemy);
        // Fakes move with the target's speed and reaction bonuses.
        enemy->UpdateEnemyStats(fake.enemyID, true, GameStatusHolder::freelanceEnemyAlerted, target);
        PostSpawnSetup(*enemy);
    }
}

void DailyHunt1Spawner::PostSpawnSetup(NavPointEnemyController& enemy) {
    enemy.enemySpawner = this;
    enemy.OnCreated();
    // Unlike BaseNormalSpawner, this does not move the showcase to the start of its route; it only
    // sets the flag, ahead of ReInitialize.
    if (!TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) enemy.isShowcase = true;
    enemy.ReInitialize();
}

void DailyHunt1Spawner::GetCrossPointsMission(const GameMissionData& mission) {
    // The target's list covers the fakes as well, since they draw from it. It goes in whole, not
    // cut to maximumInMission, because that maximum counts the targets alone.
    const std::vector<int> routes = mission.targetEnemy.spawns.value_or(std::vector<int>{});
    crossPointList = {};
    CrossPointManager::GetCrossPointsMission(routes, navPointSpawnDict, crossPointList);
}
