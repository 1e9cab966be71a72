#pragma once
// The measures the hero rig shares with the display guns and the map's
// player rig: where the hero holds the gun, and the pitch its aim clips sweep.

#include "engine/math/animation_curve.h"

namespace content {

// The eyes the first-person view looks from, above the ground the hero stands on.
inline constexpr float kHeroEyeHeight = 1.7f;
// The elevations at the aim clips' start and end, degrees, positive up.
inline constexpr float kHeroAimTopDegrees = 24.5f;
inline constexpr float kHeroAimBottomDegrees = -28.5f;

// A local x angle over an aim clip of that length: from aiming at the top
// elevation at its start to the bottom one at its end (a positive x angle
// pitches down).
[[nodiscard]] inline engine::AnimationCurve HeroAimPitch(float seconds) {
    return engine::AnimationCurve::Linear(0, -kHeroAimTopDegrees, seconds, -kHeroAimBottomDegrees);
}

}  // namespace content
