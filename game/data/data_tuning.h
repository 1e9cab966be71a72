#pragma once
// The tuning values the player record reads.

#include "game/data/tuning_value.h"

namespace DataTuning {

extern const TuningInt kStartGoldAmount;     // gold of a new record
extern const TuningInt kStartPremiumAmount;  // diamonds of a new record

}  // namespace DataTuning
