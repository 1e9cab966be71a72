/*
 * Sends one kind of target along the mission's routes in turn, wave after wave. PrepareSpawner
 * filters the routes and builds the single target record, and PrepareEnemyGroups makes one group
 * per route from it, so it has to run second. Respawn owns the timing and calls Spawn, which
 * places one target and moves `spawnNo` on. That index picks both the route and the enemy group,
 * so the two must keep the same order.
 */
#include "game/mission/spawners/freelance_spawner.h"

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/core/constants.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"

namespace {
const std::string kTag = "[FreelanceSpawner] ";
}  // namespace

void FreelanceSpawner::PrepareSpawner(const GameMissionData& mission) {
    GameStatusHolder::freelanceEnemyAlerted = mission.attackOnStart;
    // Only routes the map holds: an unknown number would send an enemy nowhere.
    std::vector<int> routes;
    for (const int number : mission.freelanceRoute.value_or(std::vector<int>{})) {
        if (FindRoute(number)) {
            routes.push_back(number);
        } else {
            engine::LogError(kTag + "mission " + std::to_string(mission.id) + ": freelance route " +
                             std::to_string(number) + " is not on the map's spawner");
        }
    }
    // The record gets the filtered list, so RouteCount and the route indices below refer to usable
    // routes rather than to the mission's raw numbers.
    targetEnemyData = FreelanceSpawnerData(mission.targetEnemy, 0, true, routes);
    waveSpawnDelay = mission.delayInWave;
    delayBetweenWaves = mission.delayBetweenWaves;
    hasFreelanceMechanic = mission.isFreelanceMechanic;
    if (routes.empty()) {
        engine::LogError(kTag + "mission " + std::to_string(mission.id) +
                         " has no freelance route; it spawns nothing");
        // Without the listener the game start does not reach MissionStarted through this event, so
        // no spawn routine begins for an empty route list.
        GameController::onGameStart.Remove(*this, &BaseFreelanceSpawner::MissionStarted);
        return;
    }
    PrepareRouteForEnemy(targetEnemyData.enemyData.spawns);
    ListenForGameStart();
}

void FreelanceSpawner::PrepareEnemyGroups() {
    enemyGroups.clear();
    enemyGroups.resize(static_cast<size_t>(targetEnemyData.RouteCount()));
}

void FreelanceSpawner::ResetToDefault() {
    BaseFreelanceSpawner::ResetToDefault();
    spawnNo = 0;
}

bool FreelanceSpawner::MissionWaitsForItsEnd() {
    // With no progress controller the answer is false, and spawning goes on.
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    return progress && progress->waitingForLevelEnd;
}

engine::Routine FreelanceSpawner::Respawn() {
    float waveTimer = 0;
    float spawnTimer = 0;
    if (targetEnemyData.enemyData.IsZombie()) GameStatusHolder::ingameCombatEnabled = true;
    const int routeCount = targetEnemyData.RouteCount();
    // Leaves before the random draw, which needs at least one route to choose from.
    if (routeCount == 0) co_return;
    spawnNo = engine::Random::Range(0, routeCount);
    state = SpawnState::Spawn;
    while (isSpawning) {
        // Both timers stand still while spawning is disabled or the mission waits for its end.
        if (!GameStatusHolder::spawningDisabled && !MissionWaitsForItsEnd()) {
            const float step = GetTimeScale() * engine::Time::deltaTime();
            if (state == SpawnState::Spawn) {
                const SpawnController* spawn = SpawnController::instance.Get();
                if (spawnTimer <= 0 && spawn && spawn->targetCount() < Constants::maxEnemiesOnMap) {
                    // False means either that the wave goes on or that no enemy could be taken; in
                    // both cases the next try comes after `waveSpawnDelay`.
                    if (Spawn()) {
                        state = SpawnState::Break;
                        waveTimer = delayBetweenWaves;
                    }
                    spawnTimer = waveSpawnDelay;
                }
                // With the map full the timer runs on below 0, so the next
                // spawn comes as soon as a target is gone.
                spawnTimer -= step;
            } else if (waveTimer > 0) {
                waveTimer -= step;
            } else {
                // Even with `delayBetweenWaves` at 0, this reset comes a frame after the wave's
                // last spawn, and the next wave's first spawn a frame later still.
                targetEnemyData.ResetWave();
                state = SpawnState::Spawn;
                spawnTimer = 0;
            }
        }
        co_await engine::NextFrame{};
    }
}

bool FreelanceSpawner::Spawn() {
    const int routeCount = targetEnemyData.RouteCount();
    const int kind = targetEnemyData.enemyData.enemyID;
    NavPointEnemyController* enemy = TakeEnemy(kind);
    if (!enemy || routeCount == 0) return false;
    SpawnController::AddTargetEnemy(*enemy);
    // Kept because `spawnNo` moves on before JoinGroup needs the index. With 3 routes and
    // `spawnNo` 2, the target takes route index 2 and group 2, while `spawnNo` becomes (2 + 1) % 3
    // = 0.
    const int routeIndex = spawnNo;
    NavPointRoute* route = FindRoute(targetEnemyData.enemyData, routeIndex);
    const bool alerted = targetEnemyData.enemyData.IsZombie() || GameStatusHolder::freelanceEnemyAlerted;
    enemy->UpdateEnemyStats(kind, true, route, alerted, targetEnemyData.enemyData);
    enemy->EnableShadows();
    ++targetEnemyData.waveSpawnCnt;
    ++targetEnemyData.totalSpawned;
    spawnNo = (spawnNo + 1) % routeCount;
    PostSpawnSetup(*enemy);
    JoinGroup(*enemy, static_cast<size_t>(routeIndex));
    // Asked after the counters have gone up, so the target just placed counts towards its wave.
    return targetEnemyData.IsWaveComplete();
}
