#pragma once
// The pool of one enemy kind, filled while the mission loads so that no
// enemy is made during play. Each pooled enemy of the mission's target kind
// gets its off-screen arrow as it is made.

#include "game/core/base_pool.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/mission_modes.h"

class EnemyPool : public BasePool<NavPointEnemyController> {
public:  // filling
    NavPointEnemyController* AddNewObject(bool cache) override;
    // Taken out of the pool, unparented and active.
    NavPointEnemyController* Pop() override;
    virtual void AddTemplate(PoolTemplate variant);
    // How many enemies a mission of that mode keeps ready.
    virtual void Load(MissionModes missionType, int enemyCount);
    void CreateArrowPointer(NavPointEnemyController& enemyController);

public:  // template data
    PoolTemplate arrowPointerTemplate;
    int targetID = 0;  // enemy id, or on a boss mission the template id

protected:
    [[nodiscard]] static int PoolSize(MissionModes missionType, int clampedCount, int freelanceSize);
    NavPointEnemyController* AddCopyOf(const PoolTemplate& source);
};
