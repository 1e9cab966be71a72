/*
 * Defines the amounts of gold and premium currency a record starts with.
 */
#include "game/data/data_tuning.h"

namespace DataTuning {

const TuningInt kStartGoldAmount{"StartGoldAmount", 500, {0, 100000000}};
const TuningInt kStartPremiumAmount{"StartPremiumAmount", 20, {0, 100000000}};

}  // namespace DataTuning
