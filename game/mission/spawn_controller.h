#pragma once
// The scene's spawn controller. Only what the mesh ray cast reads of it so
// far: the mission's target, decoy and dying enemies, and their order by
// distance to the player for the detection ray.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class NavPointEnemyController;

class SpawnController : public engine::Component {
public:  // queries
    // A new list: the target, decoy and dying enemies nearer to the player
    // than sceneHitDistance, nearest first.
    [[nodiscard]] std::vector<NavPointEnemyController*> OrderEnemies(float sceneHitDistance) const;
    [[nodiscard]] const std::vector<engine::Ref<NavPointEnemyController>>& GetTargetEnemies() const noexcept {
        return targetEnemies;
    }
    static void ResetForTesting() noexcept { instance = nullptr; }

public:
    static inline engine::Ref<SpawnController> instance;
    std::vector<engine::Ref<NavPointEnemyController>> targetEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> decoyEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> dyingEnemies;

protected:
    void OnConstruct() override { instance = this; }
};
