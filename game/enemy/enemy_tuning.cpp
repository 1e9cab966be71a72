/*
 * Defines the enemies' timing values in one place, each with its key, a default in seconds and
 * limits of 0 to 60.
 */
#include "game/enemy/enemy_tuning.h"

namespace EnemyTuning {

const TuningFloat kMinDinoStopTime{"minDinoStopTime", 1.5f, {0.0f, 60.0f}};
const TuningFloat kMaxDinoStopTime{"maxDinoStopTime", 4.0f, {0.0f, 60.0f}};
const TuningFloat kStunTime{"StunTime", 4.0f, {0.0f, 60.0f}};
const TuningFloat kStunTimeBoss{"StunTimeBoss", 2.0f, {0.0f, 60.0f}};
const TuningFloat kSpeedBoostTime{"SpeedBoostTime", 3.0f, {0.0f, 60.0f}};

}  // namespace EnemyTuning
