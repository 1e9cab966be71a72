#pragma once
// One frame system of this module, added to the running engine on first need
// and once per engine. The engine keeps the step it is given; a marker held
// by that step dies with the engine, so the next engine gets the system again
// even when it is built at the same address as the last one.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class FrameHook {
public:
    FrameHook(FramePhase phase, std::string name) : phase(phase), name(std::move(name)) {}

public:  // commands
    // Adds `step` to the current engine unless this hook is already in it.
    // Without a running engine it does nothing.
    void EnsureAdded(const std::function<void()>& step);

public:  // queries
    [[nodiscard]] bool IsAdded() const noexcept { return !marker.expired(); }

private:
    FramePhase phase;
    std::string name;
    std::weak_ptr<const int> marker;  // expires with the engine that holds the step
};

}  // namespace engine
