#pragma once
// The daily-hunt spawner that spawns in waves with one record per enemy kind,
// each on its own route drawn at random from the mission's freelance routes;
// fakes spawn only while more than `minimalReservedTargets` of the enemies on
// the map are not fakes. Kinds left without a route are a content error: they
// are logged and spawn nothing.

#include <vector>

#include "game/mission/spawners/base_freelance_spawner.h"

class DailyHunt2Spawner final : public BaseFreelanceSpawner {
public:  // the spawn controller's operations
    void PrepareSpawner(const GameMissionData& mission) override;
    void MissionStarted() override { StartSpawning(); }
    void PrepareEnemyGroups() override;

public:  // spawning
    void PrepareSpawnData(const GameMissionData& mission);
    void PrepareRoutes(const std::vector<int>& routeNumbers);
    // One step over every record, at most one enemy each; true when it spawned
    // nothing or every record's wave is complete.
    bool Spawn();

public:
    float delayInWave = 0;        // seconds
    float delayBetweenWaves = 0;  // seconds
    std::vector<int> thisMissionRoutes;
    int minimalReservedTargets = 0;
    std::vector<FreelanceSpawnerData> freelanceSpawnersData;  // the target kind first

protected:
    [[nodiscard]] engine::Routine Respawn() override;

private:
    [[nodiscard]] bool MayStillSpawn(const FreelanceSpawnerData& record) const;
    void SpawnOne(FreelanceSpawnerData& record, size_t group);
};
