#pragma once
// The timed fill both progress bars (BarMask, BarMaskNew) play: a new
// animation replaces the running one, which first shows its own target and
// never runs its completion; the fill moves linearly on the scaled frame
// time; at the end the bar shows its target and its completion runs, cleared
// first, so a completion that starts the next animation keeps that
// animation's completion. The routine belongs to the bar, so it never
// outlives it.

#include <functional>
#include <utility>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace bar_scale_animation {

template <class Bar>
engine::Routine Animate(Bar& bar, float animTime) {
    const float start = bar.actualValue;
    const float diff = bar.desiredValue - start;
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime() / animTime;
        bar.Scale(start + t * diff);
        co_await engine::NextFrame{};
    }
    bar.Scale(bar.desiredValue);
    if (!bar.onScaleEnded) co_return;
    std::function<void()> taken = std::move(bar.onScaleEnded);
    bar.onScaleEnded = nullptr;
    taken();
}

template <class Bar>
void Run(Bar& bar, float desiredVal, float time, std::function<void()> onComplete) {
    if (bar.scaleC) {
        bar.StopRoutine(bar.scaleC);
        bar.Scale(bar.desiredValue);
    }
    bar.onScaleEnded = std::move(onComplete);
    bar.desiredValue = desiredVal;
    bar.scaleC = bar.StartRoutine(Animate(bar, time));
}

// Ends at the target, runs nothing and keeps the completion.
template <class Bar>
void End(Bar& bar) {
    if (bar.scaleC) bar.StopRoutine(bar.scaleC);
    bar.Scale(bar.desiredValue);
}

}  // namespace bar_scale_animation
