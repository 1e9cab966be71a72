/*
 * Steps a target routine by hand inside a wrapper started on the owner, and records after each
 * step the object it handed out, or none.
 */
#include "game/core/routine_with_data.h"

#include <utility>
#include <variant>

RoutineWithData::RoutineWithData(engine::Component& owner, engine::Routine target)
    : RoutineWithData(owner, std::make_shared<State>(State{std::move(target), {}})) {}

// `routine` is declared before `state`, so Wrap receives its copy of the pointer before the
// parameter is moved from.
RoutineWithData::RoutineWithData(engine::Component& owner, std::shared_ptr<State> state)
    : routine(owner.StartRoutine(Wrap(state))), state(std::move(state)) {}

engine::Routine RoutineWithData::Wrap(std::shared_ptr<State> state) {
    // Stepped by hand: whatever the target waits on, it moves on next frame.
    while (state->target.MoveNext()) {
        const auto* object = std::get_if<engine::Ref<engine::Object>>(&state->target.Current());
        state->result = object != nullptr ? *object : engine::Ref<engine::Object>();
        if (state->result) {
            co_yield state->result;
        } else {
            co_await engine::NextFrame{};
        }
    }
}
