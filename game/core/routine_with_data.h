#pragma once
// Wraps a routine so that a caller can wait for it and then read the last
// engine object it produced (the asset loaders use it):
//
//   RoutineWithData load(*this, LoadModel());
//   co_await load.routine;
//   if (auto model = load.result.As<engine::GameObject>()) ...
//
// The target advances exactly one step per frame whatever it waits on: its
// waits are not honoured. The wrapper runs on its owner and stops with it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class RoutineWithData {
public:
    RoutineWithData(engine::Component& owner, engine::Routine target);

    // Read from the wrapper's state, which outlives copies of this record.
    [[nodiscard]] const engine::Ref<engine::Object>& result() const noexcept { return state->result; }

    const engine::Routine routine;  // the started wrapper

private:
    struct State {
        engine::Routine target;
        engine::Ref<engine::Object> result;  // the object the target last handed out, or none
    };
    static engine::Routine Wrap(std::shared_ptr<State> state);
    RoutineWithData(engine::Component& owner, std::shared_ptr<State> state);

    std::shared_ptr<State> state;
};
