/*
 * Turns route numbers into routes, takes enemies from the mission's pools and draws spawn routes
 * at random. A lookup that finds nothing answers with null or no value, so callers must test the
 * result. Both forms of FindRoute end in the one that takes a number, which finishes the queued
 * route builds before it reads the table.
 */
#include "game/mission/base_spawner.h"

#include <string>

#include "engine/base/log.h"
#include "engine/math/random.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/route_build_queue.h"
#include "game/mission/mission_enemy_bundles.h"

void BaseSpawner::PrepareRoutes(const BasicMission& mission) {
    PrepareRouteForEnemy(mission.targetEnemy.spawns);
    if (!mission.fakeEnemies) return;
    for (const BasicMission::EnemySpawnData& fake : *mission.fakeEnemies) PrepareRouteForEnemy(fake.spawns);
}

void BaseSpawner::PrepareRouteForEnemy(const std::optional<std::vector<int>>& routeNumbers) {
    if (!routeNumbers) return;
    for (const int number : *routeNumbers) {
        if (NavPointRoute* route = FindRoute(number)) route->PrepareRoute();
    }
}

NavPointRoute* BaseSpawner::FindRoute(int routeNumber) const {
    RouteBuildQueue::FinishAll();  // a route read is a whole route
    engine::Ref<NavPointRoute> route;
    return navPointSpawnDict.TryGetValue(routeNumber, route) ? route.Get() : nullptr;
}

NavPointRoute* BaseSpawner::FindRoute(const BasicMission::EnemySpawnData& kind, int i) const {
    // With three route numbers i may be 0 to 2; a 3 yields null before anything is indexed.
    if (!kind.spawns || i < 0 || i >= static_cast<int>(kind.spawns->size())) return nullptr;
    return FindRoute((*kind.spawns)[static_cast<size_t>(i)]);
}

NavPointEnemyController* BaseSpawner::TakeEnemy(int enemyID) {
    MissionEnemyBundles* bundles = MissionEnemyBundles::instance.Get();
    if (!bundles) {
        engine::LogError("[BaseSpawner] no mission enemy pools for kind " + std::to_string(enemyID));
        return nullptr;
    }
    return bundles->GetEnemy(enemyID);
}

std::optional<int> BaseSpawner::GetSpawner(std::vector<int>& remaining) {
    if (remaining.empty()) return std::nullopt;
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
    // Read before the erase moves later entries down: from {4, 7, 9} a pick of 1 returns 7 and
    // leaves {4, 9}. The caller's own list shrinks, and a number listed twice can be drawn twice.
    const int route = remaining[pick];
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    return route;
}
