/*
 * Keeps a list of enemies sorted by distance to the player and answers from it whether an enemy
 * may be heard. A repeating call rebuilds the list; between rebuilds, playGeneral and playStep
 * only scan its first entries, up to the active map's limit, so their answers can be a few seconds
 * old. Separately, the static clip getters filter the registry lists by size group.
 */
#include "game/fx/sound/sound_enemy_manager.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/core/method_table.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"

namespace {
constexpr const char* kRefresh = "UpdateCacheEnemy";
}

void SoundEnemyManager::DeclareMethods(engine::MethodTable& table) const {
    PersistentSingleton::DeclareMethods(table);
    table.Add(kRefresh, &SoundEnemyManager::UpdateCacheEnemy);
}

void SoundEnemyManager::OnFirstFrame() {
    // The method is found by name, so this must use the same constant as DeclareMethods.
    InvokeRepeating(kRefresh, 1, 3);
}

void SoundEnemyManager::UpdateCacheEnemy() {
    SpawnController* spawn = SpawnController::instance.Get();
    // With no spawner or an empty map the previous list is kept, not cleared.
    if (spawn == nullptr || spawn->enemiesOnMap.empty()) return;
    try {
        struct Entry {
            // The distance is measured once per enemy and stored, so the sort compares fixed
            // values and doesn't query the controllers again.
            float distance;
            engine::Ref<NavPointEnemyController> enemy;
        };
        std::vector<Entry> entries;
        entries.reserve(spawn->enemiesOnMap.size());
        for (const engine::Ref<NavPointEnemyController>& enemy : spawn->enemiesOnMap) {
            NavPointEnemyController* alive = enemy.Get();
            if (alive == nullptr) return;  // a destroyed entry: keep the old list
            entries.push_back({alive->GetDistanceToPlayer(), enemy});
        }
        // Stable, so enemies at equal distance keep their order from the map's list.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
        std::vector<engine::Ref<NavPointEnemyController>> sorted;
        sorted.reserve(entries.size());
        for (Entry& entry : entries) sorted.push_back(std::move(entry.enemy));
        // Replaced only once the new list is complete; an early return or an exception before this
        // leaves the old one whole.
        Enemy = std::move(sorted);
    } catch (const std::exception&) {
        // The old order stays until the next refresh.
    }
}

SoundEnemyManager::MapLimits SoundEnemyManager::LimitsOfActiveScene() const {
    // Scene names must match exactly. An unlisted scene gets limits of 0, which makes both play
    // checks answer false.
    const std::string_view scene = engine::SceneManager::ActiveSceneName();
    if (scene == "Map1Harbor") return {MaxGeneralMap1, MaxStepMap1};
    if (scene == "Map2City") return {MaxGeneralMap2, MaxStepMap2};
    if (scene == "Map3Desert") return {MaxGeneralMap3, MaxStepMap3};
    if (scene == "Map4Temple") return {MaxGeneralMap4, MaxStepMap4};
    if (scene == "Map5Base") return {MaxGeneralMap5, MaxStepMap5};
    if (scene == "MapUnderwater") return {MaxGeneralMapUnderwater, MaxStepMapUnderwater};
    return {0, 0};
}

int32_t SoundEnemyManager::MaxGeneral() const {
    return LimitsOfActiveScene().general;
}
int32_t SoundEnemyManager::MaxStep() const {
    return LimitsOfActiveScene().step;
}

bool SoundEnemyManager::playGeneral(int enemyId) const {
    return AmongNearest(enemyId, MaxGeneral());
}
bool SoundEnemyManager::playStep(int enemyId) const {
    return AmongNearest(enemyId, MaxStep());
}

bool SoundEnemyManager::AmongNearest(int enemyId, int32_t limit) const {
    // The sign is tested before the cast, since -1 as size_t would be huge and let every cached
    // enemy through. A limit of 4 with 2 cached enemies checks 2.
    const size_t count = limit <= 0 ? 0 : std::min(Enemy.size(), static_cast<size_t>(limit));
    for (size_t i = 0; i < count; ++i) {
        const NavPointEnemyController* enemy = Enemy[i].Get();
        // Ends the whole search, so enemies cached behind the destroyed one are refused as well
        // until a refresh drops it.
        if (enemy == nullptr) return false;  // destroyed since the last refresh
        if (enemy->gameObject().GetInstanceID() == enemyId) return true;
    }
    return false;
}

// The member pointer picks which registry list to read, so the five public getters share one
// filter.
SoundEnemyManager::Clips SoundEnemyManager::ClipsOf(std::vector<SoundTypeGeneral> SoundEnemyManager::*list,
                                                    soundGroup group) {
    Clips clips;
    // Existing is used so that asking for clips never creates a manager.
    const SoundEnemyManager* manager = Existing();
    if (manager == nullptr) return clips;
    for (const SoundTypeGeneral& record : manager->*list) {
        bool allowed = false;
        switch (group) {
            case soundGroup::small:
                allowed = record.small;
                break;
            case soundGroup::medium:
                allowed = record.medium;
                break;
            case soundGroup::large:
                allowed = record.large;
                break;
            case soundGroup::underwater:
                allowed = record.underwater;
                break;
            case soundGroup::zombies:
                return {};  // zombies keep the clips preset on their sources
        }
        // Records without a clip are skipped, so the result holds no null pointers.
        if (allowed && record.sound) clips.push_back(record.sound);
    }
    return clips;
}

SoundEnemyManager::Clips SoundEnemyManager::getAllSoundGeneral(soundGroup group) {
    return ClipsOf(&SoundEnemyManager::SoundGeneral, group);
}
SoundEnemyManager::Clips SoundEnemyManager::getAllSoundHit(soundGroup group) {
    return ClipsOf(&SoundEnemyManager::SoundHit, group);
}
SoundEnemyManager::Clips SoundEnemyManager::getAllSoundStep(soundGroup group) {
    return ClipsOf(&SoundEnemyManager::SoundStep, group);
}
SoundEnemyManager::Clips SoundEnemyManager::getAllSoundDeath(soundGroup group) {
    return ClipsOf(&SoundEnemyManager::SoundDeath, group);
}
SoundEnemyManager::Clips SoundEnemyManager::getAllSoundQTEAttack(soundGroup group) {
    return ClipsOf(&SoundEnemyManager::SoundQTEAttack, group);
}

void SoundEnemyManager::Erase(std::vector<SoundTypeGeneral>& list, int index) {
    // The negative test comes first, as the cast would turn a negative index into a large one.
    // Erasing at or past the end is undefined, so such an index does nothing.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    list.erase(list.begin() + index);
}

static const StaticReset kReset{"SoundEnemyManager", &SoundEnemyManager::ResetForTesting};
