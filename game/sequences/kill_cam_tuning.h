#pragma once
// The kill camera's tuning values.

#include "game/data/tuning_value.h"

namespace KillCamTuning {

// Seconds of frame time a bullet may fly before the flight cuts to the hit.
extern const TuningFloat kMaxFlightSeconds;

}  // namespace KillCamTuning
