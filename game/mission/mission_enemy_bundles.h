#pragma once
// The mission's enemy pools, one per enemy template id, and the way back into
// them for a finished enemy. Every pool is keyed by the template id of the
// kinds it serves; callers name an enemy kind by its enemy id and the lookups
// translate, so a target, a fake and a returning enemy of one kind always meet
// the same pool.

#include <map>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class EnemyPool;
class NavPointEnemyController;

class MissionEnemyBundles final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // commands
    // An enemy of that enemy id's kind out of its pool; none (logged) when the
    // kind is not in the enemies table or has no pool.
    [[nodiscard]] NavPointEnemyController* GetEnemy(int enemyID);
    // Stops it, deactivates it, parks it far away and pushes it back into the
    // pool of its row's template id; an enemy without a pool is logged and
    // left parked.
    void ReturnEnemy(NavPointEnemyController& enemy);

public:  // queries
    // The key of the pool that serves the enemy id; none for an id absent from the enemies table.
    [[nodiscard]] static std::optional<int> PoolKey(int enemyID);

public:
    static inline engine::Ref<MissionEnemyBundles> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    std::map<int, engine::Ref<EnemyPool>> pools;  // by template id
};
