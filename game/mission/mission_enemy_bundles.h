#pragma once
// The mission's enemy pools, one per enemy template id, and the way back into
// them for a finished enemy.

#include <map>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class EnemyPool;
class NavPointEnemyController;

class MissionEnemyBundles final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // commands
    // Stops it, deactivates it, parks it far away and pushes it back into the
    // pool of its row's template id.
    void ReturnEnemy(NavPointEnemyController& enemy);

public:
    static inline engine::Ref<MissionEnemyBundles> instance;
    static void ResetForTesting() noexcept { instance = nullptr; }

    std::map<int, engine::Ref<EnemyPool>> pools;  // by template id
};
