#pragma once
// The animator controller every gun model plays: the states, parameters and
// receiver calls the weapon code is written against.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace content {

// Clip lengths in seconds at speed 1.
inline constexpr float kWeaponZoomSeconds = 0.3f;
inline constexpr float kWeaponShotSeconds = 0.4f;
inline constexpr float kWeaponBoltSeconds = 0.6f;
inline constexpr float kWeaponReloadSeconds = 2.0f;
inline constexpr float kWeaponReloadedAt = 1.5f;  // the new magazine is in

[[nodiscard]] std::shared_ptr<const engine::AnimatorController> WeaponAnimatorController();

}  // namespace content
