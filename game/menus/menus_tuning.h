#pragma once
// The tuning values the post-game page reads.

#include "game/data/tuning_value.h"

namespace MenusTuning {

extern const TuningInt kExtraCash;        // percent more objective gold while the extra-cash offer runs
extern const TuningFloat kTimeBonus;      // the time row's share of the objective gold, 0.25 = 25 %
extern const TuningFloat kAccuracyBonus;  // the accuracy row's share of the objective gold

}  // namespace MenusTuning
