#include "game/mission/mission_enemy_bundles.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/nav_point_enemy_controller.h"

namespace {
const std::string kTag = "[MissionEnemyBundles] ";
const StaticReset kReset{"MissionEnemyBundles", &MissionEnemyBundles::ResetForTesting};
}  // namespace

void MissionEnemyBundles::OnConstruct() {
    instance = this;
}

void MissionEnemyBundles::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

std::optional<int> MissionEnemyBundles::PoolKey(int enemyID) {
    const Enemy* row = GameDataHolder::enemies.Find(enemyID);
    if (!row) return std::nullopt;
    return row->templateID;
}

NavPointEnemyController* MissionEnemyBundles::GetEnemy(int enemyID) {
    const std::optional<int> key = PoolKey(enemyID);
    const auto found = key ? pools.find(*key) : pools.end();
    EnemyPool* pool = found != pools.end() ? found->second.Get() : nullptr;
    NavPointEnemyController* enemy = pool ? pool->Pop() : nullptr;
    if (!enemy)
        engine::LogError(kTag + "no enemy of kind " + std::to_string(enemyID) + " in the mission's pools");
    return enemy;
}

void MissionEnemyBundles::ReturnEnemy(NavPointEnemyController& enemy) {
    enemy.StopAll();
    enemy.gameObject().SetActive(false);
    const std::optional<int> key = PoolKey(enemy.stats.id);
    const auto found = key ? pools.find(*key) : pools.end();
    enemy.transform().SetPosition({1000, 1000, 1000});
    if (found == pools.end() || !found->second) {
        engine::LogError(kTag + "no pool to take back an enemy of kind " + std::to_string(enemy.stats.id));
        return;
    }
    found->second->Push(enemy);
}
