/*
 * Defines the post-game page's tuning values, each with its name, default and limits.
 */
#include "game/menus/menus_tuning.h"

namespace MenusTuning {

const TuningInt kExtraCash{"ExtraCash", 50, {0, 1000}};
const TuningFloat kTimeBonus{"TimeBonus", 0.25f, {0, 10}};
const TuningFloat kAccuracyBonus{"AccuracyBonus", 0.2f, {0, 10}};

}  // namespace MenusTuning
