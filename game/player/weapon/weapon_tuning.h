#pragma once
// The tuning values the weapon and its gun controller read.

#include "game/data/tuning_value.h"

namespace WeaponTuning {

extern const TuningFloat kZoomGestureTime;
extern const TuningFloat kSwayAmount;  // stability points per unit of the scoped sway  // seconds between the
                                       // two taps of a zoom gesture
// The zoom knob's speed factor of gun group 1..14 ("Gun_Zoom_Speed_<group>"); 1 for other groups.
[[nodiscard]] float GunZoomSpeed(int gunGroup);

// crosshair: accuracy change per second, and the size factors at both ends of the stability range
extern const TuningFloat kCrosshairShrinkSpeed;
extern const TuningFloat kCrosshairEnlargeSpeed;
extern const TuningFloat kStabilityRangeMax;
extern const TuningInt kStabilityRangeMin;
extern const TuningFloat kCrosshairMaxStabilityMinSize;
extern const TuningFloat kCrosshairMinStabilityMinSize;
extern const TuningFloat kCrosshairMaxStabilityMaxSize;
extern const TuningFloat kCrosshairMinStabilityMaxSize;

}  // namespace WeaponTuning
