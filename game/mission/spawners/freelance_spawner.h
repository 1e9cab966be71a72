#pragma once
// The wave spawner of freelance missions: targets arrive one per
// `waveSpawnDelay` on the mission's freelance routes, starting at a random
// route and cycling through them, in waves of the target record's size with
// `delayBetweenWaves` between waves, never more than `Constants::maxEnemiesOnMap`
// live targets, and not while spawning is disabled (stun) or the mission
// waits for its end.

#include "game/mission/spawners/base_freelance_spawner.h"

class FreelanceSpawner final : public BaseFreelanceSpawner {
public:  // the spawn controller's operations
    // A mission without usable freelance routes is a content error: logged, and it spawns nothing.
    void PrepareSpawner(const GameMissionData& mission) override;
    void MissionStarted() override { StartSpawning(); }
    void PrepareEnemyGroups() override;
    void ResetToDefault() override;

public:  // spawning
    // One target on the route `spawnNo`; true when that ends the wave.
    bool Spawn();

public:
    float waveSpawnDelay = 0;     // seconds
    float delayBetweenWaves = 0;  // seconds
    int spawnNo = 0;              // index of the next route

protected:
    [[nodiscard]] engine::Routine Respawn() override;

private:
    [[nodiscard]] static bool MissionWaitsForItsEnd();
};
