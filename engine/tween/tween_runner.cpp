#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Held strongly only by the engine's system; expires with that engine.
std::weak_ptr<TweenRunner> current;

}  // namespace

TweenRunner& TweenRunner::ForCurrentEngine() {
    Engine& engine = Engine::Current();
    if (TweenRunner* existing = Existing()) return *existing;
    std::shared_ptr<TweenRunner> runner(new TweenRunner(engine));
    // Nothing in the system's step may touch its own captures after Step():
    // a system added during the pass moves the engine's list of steps.
    engine.AddSystem(FramePhase::Animation, "Tweens", [runner] { runner->Step(); });
    current = runner;
    return *runner;
}

TweenRunner* TweenRunner::Existing() noexcept {
    if (!Engine::HasCurrent()) return nullptr;
    const std::shared_ptr<TweenRunner> runner = current.lock();
    // Only the engine's own system holds a runner, so a live one belongs to the
    // running engine; the check keeps that true should anything else hold one.
    if (!runner || runner->engine != &Engine::Current()) return nullptr;
    return runner.get();
}

void TweenRunner::Add(std::unique_ptr<TweenInstance> tween) {
    tweens.push_back(std::move(tween));
}

int TweenRunner::Stop(const std::function<bool(const TweenInstance&)>& which) {
    int stopped = 0;
    for (const auto& tween : tweens) {
        if (!tween->IsRunning() || !which(*tween)) continue;
        tween->Stop();
        ++stopped;
    }
    if (!isStepping) RemoveOver();
    return stopped;
}

int TweenRunner::Count(const std::function<bool(const TweenInstance&)>& which) const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&](const auto& tween) {
        return tween->IsRunning() && which(*tween);
    }));
}

void TweenRunner::Step() {
    isStepping = true;
    // Indexed, and the size taken first: callbacks may add tweens, which
    // moves the list's storage but never the tweens themselves.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenInstance* tween = tweens[i].get();
        if (!tween->IsOver()) tween->Advance();
    }
    isStepping = false;
    RemoveOver();
}

void TweenRunner::RemoveOver() {
    std::erase_if(tweens, [](const auto& tween) { return tween->IsOver(); });
}

}  // namespace engine
