#pragma once
// The spawner of normal and boss missions: when prepared it places every
// target and every fake at once, each on its own route. A boss mission's
// enemies are scaled up; before the first tutorial kill every enemy waits at
// the start of its route as a showcase.

#include "game/mission/base_spawner.h"

class BaseNormalSpawner : public BaseSpawner {
public:  // the spawn controller's operations
    void PrepareSpawner(const GameMissionData& mission) override;
    void PostSpawnSetup(NavPointEnemyController& enemy) override;
    // The crossings of the routes of every enemy the mission places.
    void GetCrossPointsMission(const GameMissionData& mission) override;
    void MissionStarted() override {}

public:  // spawning
    void SpawnTargetEnemy(const GameMissionData& mission);
    void SpawnFakeEnemy(const BasicMission::EnemySpawnData& fake);

private:
    // Entry i of the kind's routes for its i-th enemy; a missing route ends the kind.
    void SpawnKind(const BasicMission::EnemySpawnData& kind, bool isTarget);
};
