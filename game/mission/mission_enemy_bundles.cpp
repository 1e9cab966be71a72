#include "game/mission/mission_enemy_bundles.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/nav_point_enemy_controller.h"

namespace {
const StaticReset kReset{"MissionEnemyBundles", &MissionEnemyBundles::ResetForTesting};
}  // namespace

void MissionEnemyBundles::OnConstruct() {
    instance = this;
}

void MissionEnemyBundles::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

void MissionEnemyBundles::ReturnEnemy(NavPointEnemyController& enemy) {
    enemy.StopAll();
    enemy.gameObject().SetActive(false);
    const Enemy* row = GameDataHolder::enemies.Find(enemy.stats.id);
    const auto found = row ? pools.find(row->templateID) : pools.end();
    enemy.transform().SetPosition({1000, 1000, 1000});
    if (found == pools.end() || !found->second) return;
    found->second->Push(enemy);
}
