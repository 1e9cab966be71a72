/*
 * Keeps the process-wide current culture behind a mutex as a shared pointer to a constant record;
 * a reader copies the pointer under the lock, and its record outlives any replacement.
 */
#include "engine/base/culture.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct CurrentState {
    std::mutex mutex;
    std::shared_ptr<const Culture> culture = std::make_shared<const Culture>(InvariantCulture());
};

CurrentState& Current() {
    static CurrentState state;
    return state;
}

}  // namespace

const Culture& InvariantCulture() noexcept {
    static const Culture invariant;
    return invariant;
}

std::shared_ptr<const Culture> CurrentCulture() {
    CurrentState& state = Current();
    const std::lock_guard lock(state.mutex);
    return state.culture;
}

void SetCurrentCulture(Culture culture) {
    // Allocated before locking, so readers do not wait for it.
    auto replacement = std::make_shared<const Culture>(std::move(culture));
    CurrentState& state = Current();
    const std::lock_guard lock(state.mutex);
    state.culture = std::move(replacement);
}

}  // namespace engine
