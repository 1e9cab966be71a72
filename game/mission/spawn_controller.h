#pragma once
// The map's enemy registry and the owner of its spawners. One lives in each
// map scene; the mission set-up hands it the mission, it picks the spawner the
// mission's spawn id names, and it keeps the target, fake, on-map and dying
// lists the shot resolver, the alerts, the QTE, the kill camera, the HUD and
// mission progress read.
//
// An enemy is in at most one of the target, fake and dying lists, and on the
// map from its spawn until it is destroyed or back in its pool.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/reset_handler.h"

class BaseFreelanceSpawner;
class BaseSpawner;
class GameMissionData;
class GroundNavPointEnemyController;
class NavPointEnemyController;

class SpawnController final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;    // joins the reset registry
    void OnDeactivated() override;  // leaves it
    void OnRemoved() override;

public:  // set-up
    void Init();
    // The spawner at the mission's spawn id computes its crossings, the previous
    // enemies go back to their pools, then the spawner prepares; nothing when the
    // map has no spawner at that id.
    void PrepareMissionSpawners(const GameMissionData& mission);
    // The mission's wave spawner on a freelance mission; none otherwise.
    [[nodiscard]] BaseFreelanceSpawner* FreelanceSpawner() const;
    void ResetToDefault() override;

public:  // queries
    [[nodiscard]] int targetCount() const noexcept { return static_cast<int>(targetEnemies.size()); }
    [[nodiscard]] int fakeCount() const noexcept { return static_cast<int>(fakeEnemies.size()); }
    [[nodiscard]] int EnemyCount() const noexcept { return static_cast<int>(enemiesOnMap.size()); }
    [[nodiscard]] const std::vector<engine::Ref<NavPointEnemyController>>& GetTargetEnemies() const noexcept {
        return targetEnemies;
    }
    [[nodiscard]] const std::vector<engine::Ref<NavPointEnemyController>>& GetFakeEnemies() const noexcept {
        return fakeEnemies;
    }
    // A new list: the hunting targets, then the hunting fakes.
    [[nodiscard]] std::vector<NavPointEnemyController*> GetAllHunters() const;
    [[nodiscard]] GroundNavPointEnemyController* GetFirstTargetEnemyController() const;
    // The target, fake and dying enemies nearer to the player than
    // sceneHitDistance, nearest first. Each enemy measures its distance once a
    // frame, so the sort reads no transform. The second form fills `ordered`
    // (emptied first) and keeps its room, so a list kept by a caller that asks
    // every frame allocates nothing once it has grown.
    [[nodiscard]] std::vector<NavPointEnemyController*> OrderEnemies(float sceneHitDistance) const;
    void OrderEnemies(float sceneHitDistance, std::vector<NavPointEnemyController*>& ordered) const;

public:  // registry
    // On `instance`; nothing without one.
    static void AddTargetEnemy(NavPointEnemyController& enemy);
    static void AddFakeEnemy(NavPointEnemyController& enemy);
    // Out of the target (else the fake) list and its wave group, into the dying list once.
    void RemoveEnemy(NavPointEnemyController& enemy);
    // Out of the on-map and dying lists.
    void EnemyDestroyed(NavPointEnemyController& enemy);
    void TargetEscaped(NavPointEnemyController& enemy);
    void FakeEscaped(NavPointEnemyController& enemy);

public:  // commands over the enemies on the map
    // Every enemy on the map back into its pool; all four lists emptied.
    void DestroyEnemies();
    // Showcases start their logic (a start without the loader's hand-over).
    void DisableShowcase();
    void EnableShadows();
    void LockOutlines();
    void UnlockOutlines();
    // A stun pause of the wave spawners for "StunTime" seconds of Global.
    void OnGranadeUsed();
    void OnStunEnded();

public:
    static inline engine::Ref<SpawnController> instance;
    // The enemies' organ mask counter: 3 after each reset, 2 more per enemy set up.
    static inline int freelanceSpawnCounter = 0;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        freelanceSpawnCounter = 0;
    }

    std::vector<engine::Ref<BaseSpawner>> newSpawners;  // by mission spawn id; map data
    std::vector<engine::Ref<BaseSpawner>> missionUsedSpawners;
    std::vector<engine::Ref<NavPointEnemyController>> enemiesOnMap;  // spawn order
    std::vector<engine::Ref<NavPointEnemyController>> targetEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> fakeEnemies;
    std::vector<engine::Ref<NavPointEnemyController>> dyingEnemies;
    engine::Routine stunWaitCoro;
};
