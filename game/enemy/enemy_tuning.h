#pragma once
// The tuning values the enemies read, with their keys, defaults and ranges.

#include "game/data/tuning_value.h"

namespace EnemyTuning {

// Seconds of the enemy timeline a calm enemy may stand at a stoppable idle point.
extern const TuningFloat kMinDinoStopTime;
extern const TuningFloat kMaxDinoStopTime;
extern const TuningFloat kStunTime;      // seconds a stun grenade stops the enemies
extern const TuningFloat kStunTimeBoss;  // seconds it slows a boss
// Seconds a swimmer's speed boost lasts after the mission's first shot.
extern const TuningFloat kSpeedBoostTime;

}  // namespace EnemyTuning
