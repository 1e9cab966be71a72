/*
 * Answers clock reads with the frame's values or, inside a physics step, the step's own, and
 * checks changes to step and scale before storing them.
 */
#include "engine/core/time.h"

#include <stdexcept>

namespace engine {

float Time::deltaTime() noexcept {
    return physicsStepRunning ? fixedStep : delta;
}
double Time::time() noexcept {
    return physicsStepRunning ? fixedNow : now;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated test so that NaN is refused too.
    if (!(seconds > 0)) throw std::invalid_argument("The fixed step must be positive");
    fixedStep = seconds;
}

void Time::SetTimeScale(float value) {
    if (value < 0) throw std::invalid_argument("The time scale cannot be negative");
    scale = value;
}

void Time::Reset() noexcept {
    delta = unscaledDelta = 0;
    now = unscaledNow = realNow = fixedNow = 0;
    fixedStep = 0.02f;
    scale = 1;
    frames = 0;
    physicsStepRunning = false;
}

}  // namespace engine
