#pragma once
// The tuning values the weapon and its gun controller read.

#include "game/data/tuning_value.h"

namespace WeaponTuning {

extern const TuningFloat kZoomGestureTime;  // seconds between the two taps of a zoom gesture

}  // namespace WeaponTuning
