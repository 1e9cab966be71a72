#include "game/sequences/qte_manager.h"

#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"

namespace {
const StaticReset kReset{"QTEManager", &QTEManager::ResetForTesting};
}  // namespace

void QTEManager::OnConstruct() {
    instance = this;
}

void QTEManager::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

float QTEManager::GetPart2Slow() {
    const QTEManager* manager = instance.Get();
    return manager ? manager->qteConfig.breakPartSlow : 1.0f;
}

void QTEManager::PreStart(NavPointEnemyController& attacker) {
    requestedAttacker = &attacker;
    ++preStartRequests;
}
