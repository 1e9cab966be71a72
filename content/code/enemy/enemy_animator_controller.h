#pragma once
// The animator controller of the walking enemies: the parameters and states
// the enemy controllers drive, the death states whose behaviours call the
// controller's death steps by name, and root motion in the locomotion clip.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace content {

// World units moved per unit of "Speed" per second, walking and running.
inline constexpr float kEnemyStridePerSpeed = 0.1f;

[[nodiscard]] std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController();

}  // namespace content
