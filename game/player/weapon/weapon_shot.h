#pragma once
// The weapon's one road to the shot resolver: detect what the shot would hit
// and apply it. Until the resolver is linked in, nothing is hit.

#include "engine/math/vector3.h"

class Weapon;

namespace WeaponShot {

struct Detection {
    bool missionEnding = false;  // the best hit would kill a target and complete the goal
    engine::Vector3 hitPoint{};
};

// Scope up: straight along the first-person camera; scope down: scattered
// around the crosshair.
Detection Detect(const Weapon& weapon);
// Applies the best hit of the last detection: damage, zones and clouds.
void DoQuickShot(const Weapon& weapon);

}  // namespace WeaponShot
