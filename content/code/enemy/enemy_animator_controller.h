#pragma once
// The animator controller of the walking enemies: the parameters and states
// the enemy controllers drive, the death states whose behaviours call the
// controller's death steps by name, and root motion in the locomotion clip.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace content {

// World units moved per unit of "Speed" per second, walking and running.
inline constexpr float kEnemyStridePerSpeed = 0.1f;

// The walkers' clips fire "Step" and "StepRun" at each footfall, their death
// clips "ShakeDeath" as the body lands and their attack clips
// "qteattackevent"; the swimmers' are the same without footfalls.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController();
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> SwimmerAnimatorController();

}  // namespace content
