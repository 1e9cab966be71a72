/*
 * On activation, destroys the magazine that the mission's underwater flag rules out; an unset
 * reference is skipped.
 */
#include "game/player/weapon/weapon_magazines.h"

#include "engine/core/world.h"
#include "game/mission/mission_initializer.h"

void WeaponMagazines::OnActivated() {
    const engine::Ref<engine::GameObject>& unused = MissionInitializer::isUnderwater ? Normal : Water;
    if (engine::GameObject* magazine = unused.Get()) engine::Destroy(*magazine);
}
