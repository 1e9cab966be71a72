#pragma once
// A wait of a number of seconds of a timeline, awaited from a routine:
//
//   co_await TimeWait(TimeManager::Timelines::Enemy, 2.0f);
//
// It steps first in the frame in which it is awaited, then once per frame,
// taking the timeline's scale x frame delta off the time left; a stopped
// timeline does not advance it. Its follower leaves the timeline when the
// wait ends, or when an abandoned wait is dropped.

#include <memory>

#include "engine/core/routine.h"
#include "game/core/time_manager.h"

class TimelineFollower;

class TimeWait final : public engine::Routine {
public:
    TimeWait(TimeManager::Timelines timeline, float seconds);

public:                                             // queries
    [[nodiscard]] float waitTime() const noexcept;  // timeline seconds still to wait
    [[nodiscard]] float timeScale() const noexcept;
    [[nodiscard]] TimeManager::Timelines timeline() const noexcept;

private:
    struct State;
    explicit TimeWait(const std::shared_ptr<State>& state);
    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state;  // shared with the routine's body
};
