#pragma once
// The pool of zombies, drawn at random from up to five variant templates.

#include <vector>

#include "game/enemy/enemy_pool.h"

class ZombieEnemyPool final : public EnemyPool {
public:  // filling
    // None when the pool has no variant.
    NavPointEnemyController* AddNewObject(bool cache) override;
    // None from a pool without variants; its callers skip and log.
    NavPointEnemyController* Pop() override;
    void AddTemplate(PoolTemplate variant) override;
    void Load(MissionModes missionType, int enemyCount) override;

public:
    std::vector<PoolTemplate> zombieTemplates;
};
