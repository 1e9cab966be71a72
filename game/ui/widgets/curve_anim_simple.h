#pragma once
// A curve played over time by an owner that advances it frame by frame with
// the time of its own timeline; nothing here reads a clock. Once the timer has
// passed its end the player stays completed until Reset.

#include "engine/math/animation_curve.h"

class CurveAnimSimple {
public:  // playing
    // Advances by `amount` seconds and writes curve(timer) × value; once
    // completed, false and `output` untouched.
    bool Tick(float amount, float& output);
    // Advances by amount × maxTimer up to maxTimer; `output` is 0 first of all.
    bool CustomTick(float amount, float& output, float maxTimer);
    void Reset() noexcept;
    void SetTimer(float newTime) noexcept { timer = newTime / duration; }

public:  // queries
    [[nodiscard]] float GetValue() const { return curve.Evaluate(timer) * value; }
    [[nodiscard]] float GetValue(float time) const { return curve.Evaluate(time) * value; }
    [[nodiscard]] float GetTimer() const noexcept { return timer; }

public:  // limits
    void Validate(float maxDuration) noexcept;
    void Force(float maxDuration) noexcept { duration = maxDuration; }

public:                  // authored, and state
    float value = 1;     // factor on the curve's output
    float duration = 0;  // seconds for the timer to run from 0 to 1
    engine::AnimationCurve curve;
    float timer = 0;  // 0..1
    bool completed = false;
};
