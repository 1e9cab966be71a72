/*
 * Advances a timer, samples the curve at it and marks itself completed when the timer passes its
 * end; that last step still returns true with the end value.
 */
#include "game/ui/widgets/curve_anim_simple.h"

bool CurveAnimSimple::Tick(float amount, float& output) {
    if (completed) return false;
    // The duration starts as 0 and must be set above it first. With a duration of 2, an amount of
    // 0.5 adds 0.25.
    timer += amount / duration;
    // Landing exactly on 1 does not complete the player; the next positive step does.
    if (timer > 1) {
        completed = true;
        timer = 1;
    }
    output = GetValue();
    return true;
}

bool CurveAnimSimple::CustomTick(float amount, float& output, float maxTimer) {
    output = 0;
    if (completed) return false;
    timer += amount * maxTimer;
    if (timer > maxTimer) {
        completed = true;
        timer = maxTimer;
    }
    output = GetValue();
    return true;
}

void CurveAnimSimple::Reset() noexcept {
    completed = false;
    timer = 0;
}

void CurveAnimSimple::Validate(float maxDuration) noexcept {
    if (duration > maxDuration) duration = maxDuration;
}
