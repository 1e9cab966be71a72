#pragma once
// Timed progress on a timeline, awaited from a routine or started on a host:
// each frame it adds the timeline's scale x frame delta to the elapsed time
// and passes elapsed / duration to onUpdate (not clamped: the last call gets
// 1 or more), then calls onEnd. A duration of 0 ends on the first step, with
// progress 1.

#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "game/core/time_manager.h"

class TimeRoutine final : public engine::Routine {
public:
    using UpdateAction = std::function<void(float progress)>;

    // Both callbacks may be none.
    TimeRoutine(TimeManager::Timelines timeline, float duration, UpdateAction onUpdate,
                std::function<void()> onEnd);

public:                                                // queries
    [[nodiscard]] float routineTime() const noexcept;  // elapsed timeline seconds
    [[nodiscard]] float fullTime() const noexcept;
    [[nodiscard]] float timeScale() const noexcept;
    [[nodiscard]] TimeManager::Timelines timeline() const noexcept;

private:
    struct State;
    explicit TimeRoutine(const std::shared_ptr<State>& state);
    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state;  // shared with the routine's body
};
