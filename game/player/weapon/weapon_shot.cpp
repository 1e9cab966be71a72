#include "game/player/weapon/weapon_shot.h"

namespace WeaponShot {

Detection Detect(const Weapon& /*weapon*/) {
    return {};
}

void DoQuickShot(const Weapon& /*weapon*/) {}

}  // namespace WeaponShot
