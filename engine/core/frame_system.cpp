/*
 * Hands the running engine a step unless an unexpired marker shows it was added.
 */
#include "engine/core/frame_system.h"

namespace engine {

void FrameSystem::EnsureAdded(const std::function<void()>& step) {
    if (!Engine::HasCurrent() || IsAdded()) return;
    auto token = std::make_shared<const int>(0);
    marker = token;
    // Without capturing `token`, `marker` would expire on return and later calls would add
    // duplicates.
    Engine::Current().AddSystem(phase, name, [token, step] { step(); });
}

}  // namespace engine
