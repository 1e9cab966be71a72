/*
 * Tracks enemies from spawn to removal and hands each mission to its spawner. Spawners register
 * enemies through the static add calls, which put them in the target or fake list and in the
 * on-map list. RemoveEnemy then moves an enemy to the dying list, and EnemyDestroyed takes it off
 * the map. Queries and commands walk these lists and skip references that no longer resolve, so a
 * list's size can be larger than the number of enemies visited.
 */
#include "game/mission/spawn_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/core/time_routine.h"
#include "game/enemy/enemy_tuning.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point_enemy_comparer.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawners/base_freelance_spawner.h"

namespace {
const StaticReset kReset{"SpawnController", &SpawnController::ResetForTesting};

using EnemyList = std::vector<engine::Ref<NavPointEnemyController>>;

bool Holds(const EnemyList& list, const NavPointEnemyController& enemy) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &enemy; });
}

// True when the enemy was there.
bool Drop(EnemyList& list, const NavPointEnemyController& enemy) {
    // Erases every matching entry, so an enemy that was added twice is gone after one call.
    return std::erase_if(list, [&](const auto& entry) { return entry.Get() == &enemy; }) > 0;
}

// The action must not add to or remove from the list being walked, as that would invalidate the
// loop's iterators.
template <class Action>
void ForEachLive(const EnemyList& list, Action action) {
    for (const engine::Ref<NavPointEnemyController>& entry : list) {
        if (NavPointEnemyController* enemy = entry.Get()) action(*enemy);
    }
}

void AppendHunters(const EnemyList& list, std::vector<NavPointEnemyController*>& hunters) {
    ForEachLive(list, [&](NavPointEnemyController& enemy) {
        if (enemy.stats.type == TypesOfEnemies::Hunter) hunters.push_back(&enemy);
    });
}
}  // namespace

// ---- lifecycle ----

void SpawnController::OnConstruct() {
    instance = this;
}

void SpawnController::OnActivated() {
    ResetHandler::Register(*this);
}

void SpawnController::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void SpawnController::OnRemoved() {
    // Clears the static only while it still points here, so removing an old controller after a new
    // one was constructed leaves the new one in place.
    if (instance.Get() == this) instance = nullptr;
}

void SpawnController::Init() {
    instance = this;
}

void SpawnController::ResetToDefault() {
    freelanceSpawnCounter = 3;
}

// ---- spawners ----

void SpawnController::PrepareMissionSpawners(const GameMissionData& mission) {
    const int index = mission.targetEnemySpawnID;
    // An id outside the list, or an empty slot below, returns before DestroyEnemies, so the
    // current enemies stay as they are.
    if (index < 0 || index >= static_cast<int>(newSpawners.size())) return;
    BaseSpawner* spawner = newSpawners[static_cast<size_t>(index)].Get();
    if (!spawner) return;
    const bool used = std::any_of(missionUsedSpawners.begin(), missionUsedSpawners.end(),
                                  [&](const auto& entry) { return entry.Get() == spawner; });
    // A spawner prepared for several missions is listed once.
    if (!used) missionUsedSpawners.emplace_back(spawner);
    spawner->GetCrossPointsMission(mission);
    // The old enemies must go before PrepareSpawner. BaseNormalSpawner registers its new enemies
    // during that call, and clearing afterwards would send them back along with the old ones.
    DestroyEnemies();
    spawner->PrepareSpawner(mission);
}

BaseFreelanceSpawner* SpawnController::FreelanceSpawner() const {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (!mission || !MissionInitializer::IsFreelance()) return nullptr;
    const int index = mission->thisMission.targetEnemySpawnID;
    if (index < 0 || index >= static_cast<int>(newSpawners.size())) return nullptr;
    BaseSpawner* spawner = newSpawners[static_cast<size_t>(index)].Get();
    // The cast of a null spawner gives null, so an empty slot returns null without a message. The
    // error below is only for a spawner that exists but is of another kind.
    auto* waves = dynamic_cast<BaseFreelanceSpawner*>(spawner);
    if (spawner && !waves) {
        engine::LogError("[SpawnController] spawner " + std::to_string(index) +
                         " of a freelance mission spawns no waves");
    }
    return waves;
}

// ---- queries ----

std::vector<NavPointEnemyController*> SpawnController::GetAllHunters() const {
    std::vector<NavPointEnemyController*> hunters;
    AppendHunters(targetEnemies, hunters);
    AppendHunters(fakeEnemies, hunters);
    return hunters;
}

// Looks at the first entry only. The result is null when the list is empty, when that entry no
// longer resolves or when the enemy has no ground controller; later targets are not tried.
GroundNavPointEnemyController* SpawnController::GetFirstTargetEnemyController() const {
    if (targetEnemies.empty()) return nullptr;
    NavPointEnemyController* first = targetEnemies.front().Get();
    return first ? first->GetComponent<GroundNavPointEnemyController>() : nullptr;
}

std::vector<NavPointEnemyController*> SpawnController::OrderEnemies(float sceneHitDistance) const {
    std::vector<NavPointEnemyController*> ordered;
    OrderEnemies(sceneHitDistance, ordered);
    return ordered;
}

void SpawnController::OrderEnemies(float sceneHitDistance,
                                   std::vector<NavPointEnemyController*>& ordered) const {
    ordered.clear();
    for (const EnemyList* list : {&targetEnemies, &fakeEnemies, &dyingEnemies}) {
        ForEachLive(*list, [&](NavPointEnemyController& enemy) {
            // The limit itself is excluded: with sceneHitDistance 50, an enemy at 49.9 is taken
            // and one at 50 is not.
            if (enemy.GetDistanceToPlayer() < sceneHitDistance) ordered.push_back(&enemy);
        });
    }
    std::sort(ordered.begin(), ordered.end(), [](NavPointEnemyController* a, NavPointEnemyController* b) {
        // Only a negative result counts as "before", so a tie is false both ways, as std::sort
        // requires. The sort is not stable, so tied enemies can come out in either order.
        return NavPointEnemyComparer::Compare(*a, *b) < 0;
    });
}

// ---- registry ----

void SpawnController::AddTargetEnemy(NavPointEnemyController& enemy) {
    SpawnController* spawn = instance.Get();
    if (!spawn) return;
    spawn->targetEnemies.emplace_back(&enemy);
    spawn->enemiesOnMap.emplace_back(&enemy);
}

void SpawnController::AddFakeEnemy(NavPointEnemyController& enemy) {
    SpawnController* spawn = instance.Get();
    if (!spawn) return;
    spawn->fakeEnemies.emplace_back(&enemy);
    spawn->enemiesOnMap.emplace_back(&enemy);
}

void SpawnController::RemoveEnemy(NavPointEnemyController& enemy) {
    if (!Drop(targetEnemies, enemy)) Drop(fakeEnemies, enemy);
    if (enemy.Type() == EnemyType::Ground) {
        // FreelanceSpawner gives null outside freelance missions, and then there is no wave group
        // to leave.
        if (BaseFreelanceSpawner* waves = FreelanceSpawner()) waves->RemoveEnemyFromGroup(enemy);
    }
    // The check keeps a second call for the same enemy from listing it twice. The on-map entry
    // stays, so EnemyCount still includes a dying enemy until EnemyDestroyed or DestroyEnemies.
    if (!Holds(dyingEnemies, enemy)) dyingEnemies.emplace_back(&enemy);
}

void SpawnController::EnemyDestroyed(NavPointEnemyController& enemy) {
    Drop(enemiesOnMap, enemy);
    Drop(dyingEnemies, enemy);
}

// An escaped enemy does not enter the dying list, and it keeps its on-map entry, so DestroyEnemies
// still reaches it.
void SpawnController::TargetEscaped(NavPointEnemyController& enemy) {
    Drop(targetEnemies, enemy);
}

void SpawnController::FakeEscaped(NavPointEnemyController& enemy) {
    Drop(fakeEnemies, enemy);
}

// ---- commands ----

void SpawnController::DestroyEnemies() {
    // Returning an enemy deactivates it, which may report back here: walk a copy.
    const EnemyList onMap = enemiesOnMap;
    MissionEnemyBundles* bundles = MissionEnemyBundles::instance.Get();
    ForEachLive(onMap, [&](NavPointEnemyController& enemy) {
        enemy.ReleasePooledObjects();
        if (bundles) bundles->ReturnEnemy(enemy);
    });
    // Clearing after the walk also drops entries whose reference no longer resolves, which the
    // walk skipped.
    enemiesOnMap.clear();
    fakeEnemies.clear();
    targetEnemies.clear();
    dyingEnemies.clear();
}

void SpawnController::DisableShowcase() {
    auto start = [](NavPointEnemyController& enemy) {
        // The flag goes down before StartLogic, so the logic starts with the enemy no longer
        // marked as a showcase.
        enemy.isShowcase = false;
        enemy.StartLogic();
    };
    ForEachLive(targetEnemies, start);
    ForEachLive(fakeEnemies, start);
}

void SpawnController::EnableShadows() {
    ForEachLive(targetEnemies, [](NavPointEnemyController& enemy) { enemy.EnableShadows(); });
    ForEachLive(fakeEnemies, [](NavPointEnemyController& enemy) { enemy.EnableShadows(); });
}

void SpawnController::LockOutlines() {
    ForEachLive(enemiesOnMap, [](NavPointEnemyController& enemy) { enemy.LockOutline(); });
}

void SpawnController::UnlockOutlines() {
    ForEachLive(enemiesOnMap, [](NavPointEnemyController& enemy) { enemy.UnlockOutline(); });
}

void SpawnController::OnGranadeUsed() {
    GameStatusHolder::spawningDisabled = true;
    // A second use during the pause replaces the running timer, whose end would otherwise
    // re-enable spawning too early. With a stun time of 5 seconds, uses at 0 and 3 end the pause
    // at 8, not at 5.
    if (stunWaitCoro) StopRoutine(stunWaitCoro);
    stunWaitCoro = StartRoutine(TimeRoutine(TimeManager::Timelines::Global, EnemyTuning::kStunTime.Get(),
                                            nullptr, [this] { OnStunEnded(); }));
}

void SpawnController::OnStunEnded() {
    GameStatusHolder::spawningDisabled = false;
}
