#pragma once
// The tuning values of the look and the sideways movement.

#include "game/data/tuning_value.h"

// Vertical over horizontal look sensitivity, for touch and gamepad alike.
extern const TuningFloat kXToYMultiplier;
// The gamepad look sensitivity at the slider's ends.
extern const TuningFloat kMinGamepadSensitivity;
extern const TuningFloat kMaxGamepadSensitivity;
// The scope sway's speed at the lowest and at the gun's highest zoom.
extern const TuningFloat kMinGunSwaySpeed;
extern const TuningFloat kMaxGunSwaySpeed;
// Units per second of sideways movement at full input.
extern const TuningFloat kPlayerMoveSpeed;
