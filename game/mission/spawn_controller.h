#pragma once
// The mission's spawn registry, as far as the enemies report to it: which
// enemies are on the map, which are dying, and the running spawn number.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameMissionData;
class NavPointEnemyController;

class SpawnController final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;

public:  // queries
    // A new list: the target, fake and dying enemies nearer to the player
    // than sceneHitDistance, nearest first.
    [[nodiscard]] std::vector<NavPointEnemyController*> OrderEnemies(float sceneHitDistance) const;
    [[nodiscard]] const std::vector<engine::Ref<NavPointEnemyController>>& GetTargetEnemies() const noexcept {
        return targetEnemies;
    }

public:  // registry
    // Out of the target and fake lists, into the dying list.
    void RemoveEnemy(NavPointEnemyController& enemy);
    // Out of the on-map and dying lists.
    void EnemyDestroyed(NavPointEnemyController& enemy);

public:  // what the mission session asks of the registry
    void Init() { instance = this; }
    // The mission's spawner prepares and spawns; here only the map is cleared.
    void PrepareMissionSpawners(const GameMissionData& mission);
    void TargetEscaped(NavPointEnemyController& enemy);
    void FakeEscaped(NavPointEnemyController& enemy);
    // Every enemy on the map back to its pool; all four lists emptied.
    void DestroyEnemies();
    // Showcase enemies start their logic (a start without the loader's hand-over).
    void DisableShowcase();
    void EnableShadows();

public:
    static inline engine::Ref<SpawnController> instance;
    static inline int freelanceSpawnCounter = 0;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        freelanceSpawnCounter = 0;
    }

    std::vector<engine::Ref<NavPointEnemyController>> enemiesOnMap;  // spawn order
    std::vector<engine::Ref<NavPointEnemyController>> targetEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> fakeEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> dyingEnemies;
};
