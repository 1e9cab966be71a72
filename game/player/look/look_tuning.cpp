/*
 * Defines the numbers behind look sensitivity, scope sway and sideways speed.
 */
#include "game/player/look/look_tuning.h"

// With 0.75, a horizontal sensitivity of 40 goes with a vertical one of 30.
const TuningFloat kXToYMultiplier{"XToYMultiplier", 0.75f, {0.01f, 10.0f}};
const TuningFloat kMinGamepadSensitivity{"MinGamepadSensitivity", 40.0f, {0.0f, 1000.0f}};
const TuningFloat kMaxGamepadSensitivity{"MaxGamepadSensitivity", 160.0f, {0.0f, 1000.0f}};
const TuningFloat kMinGunSwaySpeed{"minGunSwaySpeed", 0.4f, {0.0f, 100.0f}};
const TuningFloat kMaxGunSwaySpeed{"maxGunSwaySpeed", 1.2f, {0.0f, 100.0f}};
const TuningFloat kPlayerMoveSpeed{"PlayerMoveSpeed", 2.5f, {0.0f, 100.0f}};
