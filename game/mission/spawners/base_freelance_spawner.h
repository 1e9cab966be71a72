#pragma once
// The base of the wave spawners (freelance missions and wave daily hunts):
// per-kind spawn records with their wave size, the wave groups the alerts
// stagger by, and the spawn routine "Respawn" started by name. It follows the
// Global and Enemy timelines while active, taking their current scales when it
// joins, so its timers run from the first frame and slow with the enemies
// (QTE, kill camera) and stop with Global (popups).

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/mission/base_spawner.h"

class GroundNavPointEnemyController;

class BaseFreelanceSpawner : public BaseSpawner, public ITime, public IReset {
public:
    // One enemy kind's spawning in a mission.
    struct FreelanceSpawnerData {
        FreelanceSpawnerData() = default;
        // Draws the wave size once, from amountPerWaveMin up to but not including amountPerWaveMax.
        FreelanceSpawnerData(const BasicMission::EnemySpawnData& enemyData, int freelanceRouteNo,
                             bool isTarget);
        // The same with `routes` as the kind's route numbers.
        FreelanceSpawnerData(const BasicMission::EnemySpawnData& enemyData, int freelanceRouteNo,
                             bool isTarget, std::vector<int> routes);

        [[nodiscard]] bool IsWaveComplete() const noexcept {
            return waveSpawnCnt == spawnsInWave || totalSpawned >= enemyData.maximumInMission;
        }
        void ResetWave() noexcept { waveSpawnCnt = 0; }
        [[nodiscard]] int RouteCount() const noexcept {
            return enemyData.spawns ? static_cast<int>(enemyData.spawns->size()) : 0;
        }

        int freelanceRouteNo = 0;
        int waveSpawnCnt = 0;
        int totalSpawned = 0;
        bool isTarget = false;
        BasicMission::EnemySpawnData enemyData;
        int spawnsInWave = 0;
    };

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // spawning
    // Groups made afresh, then the routine "Respawn".
    void StartSpawning();
    void RemoveEnemyFromGroup(const NavPointEnemyController& enemy);
    virtual void PrepareEnemyGroups() {}
    // Enemies spawned from the first alerting shot on start alerted.
    void OnAlertShot();
    // The spawned enemy's one-time set-up and new life.
    void PostSpawnSetup(NavPointEnemyController& enemy) override;
    void ResetToDefault() override;

public:  // timelines
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;
    // The slower of Global and Enemy.
    [[nodiscard]] float GetTimeScale() const noexcept;

public:
    std::vector<std::vector<engine::Ref<GroundNavPointEnemyController>>> enemyGroups;
    FreelanceSpawnerData targetEnemyData;
    bool isSpawning = false;
    SpawnState state = SpawnState::Break;
    float globalTimeScale = 0;
    float enemyTimeScale = 0;

protected:
    [[nodiscard]] virtual engine::Routine Respawn() = 0;
    // Into wave group `group` unless it swims, on a mission with the freelance mechanic.
    void JoinGroup(NavPointEnemyController& enemy, size_t group);
    // Subscribes MissionStarted to the game start, once.
    void ListenForGameStart();

    bool hasFreelanceMechanic = false;  // of the prepared mission
};
