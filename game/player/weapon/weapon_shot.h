#pragma once
// The weapon's one road to the shot resolver: detect what the shot would hit
// and apply it, or hand a mission-ending shot from afar to the kill camera.

#include <functional>
#include <string>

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

// A mission-ending hit farther than this from the player is shown by the kill
// camera; at this distance or nearer it is finished on the spot.
inline constexpr float kKillCamMinDistance = 13.0f;

enum class Outcome {
    Applied,           // an ordinary shot: its hit (if any) is applied
    MissionEndedHere,  // mission-ending and near: applied, post-game in 2 s
    KillCam,           // mission-ending from afar: the kill camera applies it
};

[[nodiscard]] bool NeedsKillCam(engine::Vector3 hitPoint, engine::Vector3 playerPosition) noexcept;
// Detection and its consequence. After Applied and MissionEndedHere the
// weapon plays its shot effect and animation (and, after MissionEndedHere,
// its put-down); after KillCam it plays nothing, the kill camera shows it.
// `announce` hears the outcome once it is decided and before anything of the
// shot is applied, so that the shot's line comes before the lines of the hit
// it makes.
Outcome Resolve(const Weapon& weapon, const std::function<void(Outcome)>& announce = {});
// What the last detected shot meets, for the log: the enemy by its name, the
// zone and the distance ("missed" without a hit).
[[nodiscard]] std::string DescribeLastShot();

}  // namespace WeaponShot
