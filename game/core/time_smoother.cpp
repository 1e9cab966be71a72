/*
 * Writes each frame's delta into a ring and blends the ring's average with the previous smoothed
 * value, half and half.
 */
#include "game/core/time_smoother.h"

#include <numeric>

#include "engine/core/time.h"
#include "game/core/static_reset.h"

namespace Vexmo {

namespace {
constexpr float kStartDelta = 0.016f;         // seconds: one 60 Hz frame, before any frame was seen
constexpr float kInverseLength = 0.0078125f;  // 1 / 128
}  // namespace

TimeSmoother::TimeSmoother() {
    timeList.fill(kStartDelta);
    smoothDeltaTime = Smoothed();
    oldSmoothTime = smoothDeltaTime;
}

void TimeSmoother::LateFrameUpdate() {
    // Wraps before the write, so index may rest at 128 between frames but is never used there.
    if (index == listLength) index = 0;
    timeList[index] = engine::Time::deltaTime();
    ++index;
    smoothDeltaTime = Smoothed();
    oldSmoothTime = smoothDeltaTime;
}

float TimeSmoother::DeltaTime() const noexcept {
    return engine::Time::deltaTime();
}

float TimeSmoother::Smoothed() const noexcept {
    const float sum = std::accumulate(timeList.begin(), timeList.end(), 0.0f);
    // From a steady 0.016, one frame of 0.144 lifts the average to 0.017 and the result only to
    // 0.0165.
    return (sum * kInverseLength + oldSmoothTime) * 0.5f;
}

}  // namespace Vexmo

static const StaticReset kReset{"TimeSmoother", &Vexmo::TimeSmoother::ResetForTesting};
