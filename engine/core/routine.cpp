#include "engine/core/routine.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

#include "engine/core/block_pool.h"

namespace engine {

struct Routine::State {
    explicit State(Handle h) : handle(h) {}
    ~State() {
        if (handle) handle.destroy();
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Handle handle;
    bool done = false;
    bool runningStep = false;
    void* schedulerEntry = nullptr;
};

// Routines die with their hosts, often many at once (a pool, a scene load):
// their shared state comes from the engine's block pools, as the hosts do,
// so freeing them costs the same for each however many there are.
Routine::Routine(Handle handle) : state(std::allocate_shared<State>(PooledAllocator<State>(), handle)) {}

bool Routine::MoveNext() {
    if (!state || state->done) return false;
    if (state->runningStep) throw std::logic_error("A routine cannot step itself while its step is running");
    state->runningStep = true;
    state->handle.promise().current = NextFrame{};
    state->handle.resume();
    state->runningStep = false;
    if (state->done) return false;  // disposed during its own step
    if (state->handle.done()) {
        state->done = true;
        if (auto failure = std::exchange(state->handle.promise().failure, nullptr))
            std::rethrow_exception(failure);
        return false;
    }
    return true;
}

const YieldValue& Routine::Current() const {
    static const YieldValue none{NextFrame{}};
    if (!state || state->done) return none;
    return state->handle.promise().current;
}

bool Routine::IsDone() const noexcept {
    return !state || state->done;
}
bool Routine::IsRunningStep() const noexcept {
    return state && state->runningStep;
}

const Routine* Routine::CurrentNested() const noexcept {
    const auto* nested = std::get_if<std::shared_ptr<Routine>>(&Current());
    return nested ? nested->get() : nullptr;
}

Ref<Object> Routine::CurrentObject() const noexcept {
    const auto* object = std::get_if<Ref<Object>>(&Current());
    return object ? *object : Ref<Object>();
}

void Routine::Dispose() noexcept {
    if (state) state->done = true;
}

void Routine::Reset() const {
    throw std::logic_error("Routines cannot be reset");
}

void* Routine::SchedulerEntry() const noexcept {
    return state ? state->schedulerEntry : nullptr;
}
void Routine::SetSchedulerEntry(void* entry) const noexcept {
    if (state) state->schedulerEntry = entry;
}

}  // namespace engine
