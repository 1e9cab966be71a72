/*
 * Counts a wait down in a coroutine that shares its State with the TimeWait object, so waitTime()
 * shows the time left while Run lowers it.
 */
#include "game/core/time_wait.h"

#include "engine/core/time.h"
#include "game/core/time_follower.h"

struct TimeWait::State {
    State(TimeManager::Timelines timeline, float seconds) : waitTime(seconds), follower(timeline) {}
    float waitTime;
    TimelineFollower follower;
};

TimeWait::TimeWait(TimeManager::Timelines timeline, float seconds)
    : TimeWait(std::make_shared<State>(timeline, seconds)) {}

TimeWait::TimeWait(const std::shared_ptr<State>& state) : engine::Routine(Run(state)), state(state) {}

float TimeWait::waitTime() const noexcept {
    return state->waitTime;
}
float TimeWait::timeScale() const noexcept {
    return state->follower.timeScale;
}
TimeManager::Timelines TimeWait::timeline() const noexcept {
    return state->follower.timeline;
}

engine::Routine TimeWait::Run(std::shared_ptr<State> state) {
    for (;;) {
        state->waitTime -= state->follower.timeScale * engine::Time::deltaTime();
        // Tested before suspending, so a wait of 0 or less ends without costing a frame. A wait of
        // 0.5 with steps of 0.25 ends on the second step.
        if (state->waitTime <= 0) break;
        co_await engine::NextFrame{};
    }
    state->follower.Leave();
}
