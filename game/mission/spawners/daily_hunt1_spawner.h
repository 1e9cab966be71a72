#pragma once
// The daily-hunt spawner that places every enemy of the hunt at once, each on
// a different route drawn at random from the target's routes; fakes take the
// routes the targets left. A hunt with more enemies than routes is a content
// error: it is logged, and the enemies past the last route are left out.

#include <vector>

#include "game/mission/base_spawner.h"

class DailyHunt1Spawner final : public BaseSpawner {
public:  // the spawn controller's operations
    void PrepareSpawner(const GameMissionData& mission) override;
    void PostSpawnSetup(NavPointEnemyController& enemy) override;
    void GetCrossPointsMission(const GameMissionData& mission) override;
    void MissionStarted() override {}

public:  // spawning
    void SpawnEnemies(const GameMissionData& mission);
    // A used-up route list or a route missing from the map ends the kind.
    void SpawnFakeEnemy(const BasicMission::EnemySpawnData& fake, const BasicMission::EnemySpawnData& target,
                        std::vector<int>& remaining);

private:
    // The next free route; none (ending the caller's kind) when used up or not on the map.
    [[nodiscard]] NavPointRoute* NextRoute(std::vector<int>& remaining) const;
    void Place(NavPointEnemyController& enemy, NavPointRoute& route);
};
