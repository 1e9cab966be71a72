/*
 * Turns a hunt mission into wave records and places enemies from them frame by frame.
 * PrepareSpawner copies the mission's settings and builds the records; PrepareEnemyGroups sizes
 * the groups from those records, so it has to run afterwards. Respawn then alternates between a
 * spawn state, which calls Spawn at intervals of `delayInWave`, and a break of
 * `delayBetweenWaves`. A record's index in `freelanceSpawnersData` is also its enemy group, so the
 * list must keep its order while enemies are being placed.
 */
#include "game/mission/spawners/daily_hunt2_spawner.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/constants.h"
#include "game/core/saturating_add.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/spawn_controller.h"

namespace {
const std::string kTag = "[DailyHunt2Spawner] ";
}  // namespace

void DailyHunt2Spawner::PrepareSpawner(const GameMissionData& mission) {
    GameStatusHolder::freelanceEnemyAlerted = mission.attackOnStart;
    delayInWave = mission.delayInWave;
    delayBetweenWaves = mission.delayBetweenWaves;
    // Set before PrepareSpawnData, which draws its routes from this list; a mission without routes
    // gives an empty one.
    thisMissionRoutes = mission.freelanceRoute.value_or(std::vector<int>{});
    hasFreelanceMechanic = mission.isFreelanceMechanic;
    PrepareSpawnData(mission);
    PrepareRoutes(thisMissionRoutes);
    ListenForGameStart();
}

void DailyHunt2Spawner::PrepareSpawnData(const GameMissionData& mission) {
    // Routes are drawn from a copy, so `thisMissionRoutes` is still whole when PrepareSpawner
    // hands it to PrepareRoutes.
    std::vector<int> remaining = thisMissionRoutes;
    minimalReservedTargets = mission.minimalReservedTargets;
    freelanceSpawnersData.clear();
    auto add = [&](const BasicMission::EnemySpawnData& kind, bool isTarget) {
        const std::optional<int> route = GetSpawner(remaining);
        if (!route || !FindRoute(*route)) {
            engine::LogError(kTag + "daily hunt " + std::to_string(mission.id) +
                             ": no freelance route on the map for kind " + std::to_string(kind.enemyID) +
                             "; it spawns nothing");
            return;
        }
        freelanceSpawnersData.emplace_back(kind, *route, isTarget);
    };
    add(mission.targetEnemy, true);
    if (!mission.fakeEnemies) return;
    for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies) {
        // A fake kind with a maximum of 0 is dropped before a route is drawn for it, so it costs
        // the other kinds nothing.
        if (fake.maximumInMission > 0) add(fake, false);
    }
}

void DailyHunt2Spawner::PrepareRoutes(const std::vector<int>& routeNumbers) {
    for (const int number : routeNumbers) {
        if (NavPointRoute* route = FindRoute(number)) route->PrepareRoute();
    }
}

void DailyHunt2Spawner::PrepareEnemyGroups() {
    enemyGroups.clear();
    enemyGroups.resize(freelanceSpawnersData.size());
}

engine::Routine DailyHunt2Spawner::Respawn() {
    float waveTimer = 0;
    float spawnTimer = 0;
    state = SpawnState::Spawn;
    while (isSpawning) {
        // While spawning is disabled neither timer moves, so a wave or break resumes where it
        // stood.
        if (!GameStatusHolder::spawningDisabled) {
            const float step = GetTimeScale() * engine::Time::deltaTime();
            if (state == SpawnState::Spawn) {
                const SpawnController* spawn = SpawnController::instance.Get();
                if (spawnTimer <= 0 && spawn && spawn->EnemyCount() < Constants::maxEnemiesOnMap) {
                    if (Spawn()) {
                        state = SpawnState::Break;
                        waveTimer = delayBetweenWaves;
                    }
                    spawnTimer = delayInWave;
                }
                spawnTimer -= step;
            } else if (waveTimer > 0) {
                waveTimer -= step;
            } else {
                // Every record starts afresh, including one whose wave was cut short because
                // nothing could be placed.
                for (FreelanceSpawnerData& record : freelanceSpawnersData) record.ResetWave();
                state = SpawnState::Spawn;
                spawnTimer = 0;
            }
        }
        co_await engine::NextFrame{};
    }
}

bool DailyHunt2Spawner::MayStillSpawn(const FreelanceSpawnerData& record) const {
    const SpawnController* spawn = SpawnController::instance.Get();
    // Respawn checks the cap once per step, but a step can place one enemy for each record, so it
    // is checked again here.
    if (!spawn || spawn->EnemyCount() >= Constants::maxEnemiesOnMap) return false;
    // With a reserve of 2, 5 enemies of which 3 are fakes leave 2 others, so a fake must wait;
    // with 6 enemies and 3 fakes it may come.
    return record.isTarget || spawn->EnemyCount() - spawn->fakeCount() > minimalReservedTargets;
}

bool DailyHunt2Spawner::Spawn() {
    bool spawnedAny = false;
    for (size_t k = 0; k < freelanceSpawnersData.size(); ++k) {
        FreelanceSpawnerData& record = freelanceSpawnersData[k];
        if (record.IsWaveComplete() || !MayStillSpawn(record)) continue;
        // SpawnOne returns no result; a changed total is the sign that it found an enemy to place.
        const int before = record.totalSpawned;
        SpawnOne(record, k);
        spawnedAny = spawnedAny || record.totalSpawned != before;
    }
    const bool allComplete =
        std::all_of(freelanceSpawnersData.begin(), freelanceSpawnersData.end(),
                    [](const FreelanceSpawnerData& record) { return record.IsWaveComplete(); });
    // A step that places nothing also ends the wave, so fakes held back by the reserve cannot keep
    // the spawn state going for ever.
    return !spawnedAny || allComplete;
}

void DailyHunt2Spawner::SpawnOne(FreelanceSpawnerData& record, size_t group) {
    const int kind = record.enemyData.enemyID;
    NavPointEnemyController* enemy = TakeEnemy(kind);
    if (!enemy) return;
    if (record.isTarget) {
        SpawnController::AddTargetEnemy(*enemy);
    } else {
        SpawnController::AddFakeEnemy(*enemy);
    }
    // Zombies arrive alerted whatever the mission says; other kinds follow the shared flag as it
    // stands at this moment.
    const bool alerted = record.enemyData.IsZombie() || GameStatusHolder::freelanceEnemyAlerted;
    enemy->UpdateEnemyStats(kind, true, FindRoute(record.freelanceRouteNo), alerted, record.enemyData);
    enemy->EnableShadows();
    record.waveSpawnCnt = SaturatingAdd(record.waveSpawnCnt, 1);
    record.totalSpawned = SaturatingAdd(record.totalSpawned, 1);
    PostSpawnSetup(*enemy);
    JoinGroup(*enemy, group);
}
