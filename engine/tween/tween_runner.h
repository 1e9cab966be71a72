#pragma once
// The tweens of the running engine and the frame system that advances them:
// one system, "Tweens", in the Animation phase, added to an engine when its
// first tween starts. The engine owns the system and the system owns the
// runner, so a new engine starts with no tweens and adds its own system.
//
// A pass walks the tweens in the order they were started. Tweens started
// during the pass (by a callback) wait for the next one; tweens stopped during
// it are skipped and removed after the walk.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_instance.h"

namespace engine {

class Engine;

class TweenRunner {
public:
    // The runner of the running engine, made with its system on first need.
    [[nodiscard]] static TweenRunner& ForCurrentEngine();
    // None when no engine runs or no tween was started in it yet.
    [[nodiscard]] static TweenRunner* Existing() noexcept;

public:  // commands
    void Add(std::unique_ptr<TweenInstance> tween);
    // Stops every running tween that `which` picks; returns how many.
    int Stop(const std::function<bool(const TweenInstance&)>& which);

public:  // queries
    [[nodiscard]] int Count(const std::function<bool(const TweenInstance&)>& which) const;

private:
    explicit TweenRunner(const Engine& engine) noexcept : engine(&engine) {}
    void Step();
    void RemoveOver();

    const Engine* engine;                                // the engine whose system holds this runner
    std::vector<std::unique_ptr<TweenInstance>> tweens;  // in start order
    bool isStepping = false;
};

}  // namespace engine
