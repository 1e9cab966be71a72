/*
 * Runs a timed progress as a coroutine whose data sits in a shared State. The TimeRoutine object
 * and the coroutine body both hold that State, so the queries read live values while Run advances
 * them. The scale comes from the follower inside State, which the time manager updates through
 * callbacks.
 */
#include "game/core/time_routine.h"

#include <utility>

#include "engine/core/time.h"
#include "game/core/time_follower.h"

// Kept on the heap because the manager refers to the follower by address, which must not change
// when the TimeRoutine is moved.
struct TimeRoutine::State {
    State(TimeManager::Timelines timeline, float duration, UpdateAction update, std::function<void()> end)
        : fullTime(duration), onUpdate(std::move(update)), onEnd(std::move(end)), follower(timeline) {}
    float routineTime = 0;
    float fullTime;
    UpdateAction onUpdate;
    std::function<void()> onEnd;
    TimelineFollower follower;
};

TimeRoutine::TimeRoutine(TimeManager::Timelines timeline, float duration, UpdateAction onUpdate,
                         std::function<void()> onEnd)
    : TimeRoutine(std::make_shared<State>(timeline, duration, std::move(onUpdate), std::move(onEnd))) {}

// The base is built before the member, so the state has to exist already and arrive as a
// parameter; this is why the public constructor delegates.
TimeRoutine::TimeRoutine(const std::shared_ptr<State>& state) : engine::Routine(Run(state)), state(state) {}

float TimeRoutine::routineTime() const noexcept {
    return state->routineTime;
}
float TimeRoutine::fullTime() const noexcept {
    return state->fullTime;
}
float TimeRoutine::timeScale() const noexcept {
    return state->follower.timeScale;
}
TimeManager::Timelines TimeRoutine::timeline() const noexcept {
    return state->follower.timeline;
}

engine::Routine TimeRoutine::Run(std::shared_ptr<State> state) {
    for (;;) {
        state->routineTime += state->follower.timeScale * engine::Time::deltaTime();
        // A zero duration is complete at once; dividing would hand out NaN or infinity.
        const float progress = state->fullTime > 0 ? state->routineTime / state->fullTime : 1.0f;
        if (state->onUpdate) state->onUpdate(progress);
        // With a duration of 1 and steps of 0.5, onUpdate gets 0.5, then 1, and onEnd follows in
        // that second step.
        if (state->routineTime < state->fullTime) {
            co_await engine::NextFrame{};
            continue;
        }
        if (state->onEnd) state->onEnd();
        // A TimeRoutine kept after the end still holds the State, so the follower must leave here
        // and not wait for its destructor.
        state->follower.Leave();
        co_return;
    }
}
