#pragma once
// The tuning values the energy economy reads.

#include "game/data/tuning_value.h"

namespace EconomyTuning {

extern const TuningInt kMaximumEnergy;     // units
extern const TuningInt kEnergyRefillTime;  // seconds per unit; never below 1, so a catch-up always ends

}  // namespace EconomyTuning
