#include "game/player/weapon.h"

#include "game/core/static_reset.h"
#include "game/mission/mission_initializer.h"

namespace {
const StaticReset kReset{"Weapon", &Weapon::ResetForTesting};
}

void Weapon::ResetForTesting() {
    instance = {};
    PostShoot.Clear();
    onScopeDisabled.Clear();
    onScopeEnabledStart.Clear();
    onScopeEnabled.Clear();
    ShootAlertEvent.Clear();
    onScopeDisabledStart.Clear();
    InitEvent.Clear();
}

int Weapon::GetDamage() const noexcept {
    return MissionInitializer::isUnderwater ? gun.damageUnderwater : gun.damage;
}
