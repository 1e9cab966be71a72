/*
 * Holds what the wave spawners share, while a derived class supplies the spawn routine itself.
 * Activation joins the alert event, the reset registry and two timelines, and deactivation leaves
 * them again. StartSpawning builds the groups and starts the routine by name; ResetToDefault stops
 * it by the same name and lowers the alert flag that OnAlertShot raises. The timelines write their
 * scales through SetTime, and GetTimeScale combines them.
 */
#include "game/mission/spawners/base_freelance_spawner.h"

#include <algorithm>
#include <utility>

#include "engine/core/method_table.h"
#include "engine/math/random.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/weapon.h"

using Timelines = TimeManager::Timelines;

namespace {
// Bounds of 2 and 5 give 2, 3 or 4. Equal or reversed bounds give the minimum without a draw, so 3
// and 3 gives 3 rather than an empty range.
int DrawWaveSize(const BasicMission::EnemySpawnData& enemyData) {
    if (enemyData.amountPerWaveMax <= enemyData.amountPerWaveMin) return enemyData.amountPerWaveMin;
    return engine::Random::Range(enemyData.amountPerWaveMin, enemyData.amountPerWaveMax);
}
}  // namespace

// ---- spawn records ----

BaseFreelanceSpawner::FreelanceSpawnerData::FreelanceSpawnerData(
    const BasicMission::EnemySpawnData& enemyData, int freelanceRouteNo, bool isTarget)
    : freelanceRouteNo(freelanceRouteNo),
      isTarget(isTarget),
      enemyData(enemyData),
      spawnsInWave(DrawWaveSize(enemyData)) {}

BaseFreelanceSpawner::FreelanceSpawnerData::FreelanceSpawnerData(
    const BasicMission::EnemySpawnData& enemyData, int freelanceRouteNo, bool isTarget,
    std::vector<int> routes)
    : FreelanceSpawnerData(enemyData, freelanceRouteNo, isTarget) {
    // In this constructor enemyData names the const parameter, so this-> is needed to reach the
    // record's own copy. The caller's data keeps its own routes.
    this->enemyData.spawns = std::move(routes);
}

// ---- lifecycle ----

void BaseFreelanceSpawner::OnActivated() {
    Weapon::ShootAlertEvent.Add(*this, &BaseFreelanceSpawner::OnAlertShot);
    ResetHandler::Register(*this);
    if (TimeManager* time = TimeManager::Instance()) {
        time->RegisterItem(Timelines::Global, *this, true);
        time->RegisterItem(Timelines::Enemy, *this, true);
    }
}

void BaseFreelanceSpawner::OnDeactivated() {
    Weapon::ShootAlertEvent.Remove(*this, &BaseFreelanceSpawner::OnAlertShot);
    ResetHandler::Unregister(*this);
    // The event and the registry are left even while the application quits; only the timelines are
    // skipped then. Otherwise a null _instance means there is nothing to leave.
    if (AppStateEventDispatcher::isQuiting) return;
    if (TimeManager* time = TimeManager::_instance.Get()) {
        time->UnregisterItem(Timelines::Global, *this);
        time->UnregisterItem(Timelines::Enemy, *this);
    }
}

void BaseFreelanceSpawner::DeclareMethods(engine::MethodTable& table) const {
    // The pointer is to a virtual method, so starting "Respawn" runs the derived class's override.
    table.Add("Respawn", &BaseFreelanceSpawner::Respawn);
}

void BaseFreelanceSpawner::ResetToDefault() {
    GameStatusHolder::freelanceEnemyAlerted = false;
    isSpawning = false;
    StopRoutine("Respawn");
}

// ---- spawning ----

void BaseFreelanceSpawner::StartSpawning() {
    // The groups must exist before the routine spawns anything, because JoinGroup ignores an enemy
    // whose group index is out of range.
    PrepareEnemyGroups();
    isSpawning = true;
    StartRoutine("Respawn");
}

void BaseFreelanceSpawner::RemoveEnemyFromGroup(const NavPointEnemyController& enemy) {
    for (auto& group : enemyGroups) {
        const auto found = std::find_if(group.begin(), group.end(),
                                        [&](const auto& entry) { return entry.Get() == &enemy; });
        if (found == group.end()) continue;
        // The group stays in the list even when this empties it, so the indices of the other
        // groups do not shift. Returning at once also avoids using the iterators that the erase
        // invalidated.
        group.erase(found);
        return;
    }
}

void BaseFreelanceSpawner::OnAlertShot() {
    GameStatusHolder::freelanceEnemyAlerted = true;
}

void BaseFreelanceSpawner::PostSpawnSetup(NavPointEnemyController& enemy) {
    // Set first, so the enemy already knows its spawner during OnCreated and ReInitialize.
    enemy.enemySpawner = this;
    enemy.OnCreated();
    enemy.ReInitialize();
}

void BaseFreelanceSpawner::JoinGroup(NavPointEnemyController& enemy, size_t group) {
    // With 3 groups, indices 0 to 2 are accepted and 3 is ignored. The cast below also leaves out
    // an enemy that is not a ground controller.
    if (enemy.Type() == EnemyType::Underwater || !hasFreelanceMechanic || group >= enemyGroups.size()) return;
    if (auto* walker = dynamic_cast<GroundNavPointEnemyController*>(&enemy))
        enemyGroups[group].emplace_back(walker);
}

void BaseFreelanceSpawner::ListenForGameStart() {
    // Removing first keeps repeated calls from stacking subscriptions, which would run
    // MissionStarted several times for one game start.
    GameController::onGameStart.Remove(*this, &BaseFreelanceSpawner::MissionStarted);
    GameController::onGameStart.Add(*this, &BaseFreelanceSpawner::MissionStarted);
}

// ---- timelines ----

void BaseFreelanceSpawner::StopTime(Timelines from) {
    SetTime(from, 0);
}

void BaseFreelanceSpawner::StartTime(Timelines from, float time) {
    SetTime(from, time);
}

void BaseFreelanceSpawner::SetTime(Timelines from, float time) {
    // Each timeline has its own scale, so restarting one does not undo a stop of the other. Other
    // timelines change nothing here.
    if (from == Timelines::Global) globalTimeScale = time;
    if (from == Timelines::Enemy) enemyTimeScale = time;
}

float BaseFreelanceSpawner::GetTimeScale() const noexcept {
    // Global at 1 with Enemy at 0.3 gives 0.3, and Global at 0 with Enemy at 1 gives 0.
    return std::min(globalTimeScale, enemyTimeScale);
}
