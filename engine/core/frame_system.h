#pragma once
// A frame system that an engine module adds to the running engine on first need,
// once per engine. The engine owns the step it is given; a marker captured in
// that step dies with the engine, so the next engine gets the system again
// even when it is built at the same address as the last one.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class FrameSystem {
public:
    FrameSystem(FramePhase phase, std::string name) : phase(phase), name(std::move(name)) {}

public:  // commands
    // Adds `step` to the current engine unless this system is already there.
    // Without a running engine it does nothing.
    void EnsureAdded(const std::function<void()>& step);

public:  // queries
    [[nodiscard]] bool IsAdded() const noexcept { return !marker.expired(); }

private:
    FramePhase phase;
    std::string name;
    std::weak_ptr<const int> marker;  // expires when the engine holding the step is destroyed
};

}  // namespace engine
