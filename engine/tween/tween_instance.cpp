#include "engine/tween/tween_instance.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Frame times are floats; ten frames of 0.1f sum to a hair under or over one
// second. A run or delay this close to its end counts as ended.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

TweenInstance::TweenInstance(GameObject& tweened, TweenSettings given, std::unique_ptr<TweenTrack> animated)
    : object(tweened),
      settings(std::move(given)),
      track(std::move(animated)),
      lastSeen(Now()),
      delayLeft(settings.delaySeconds) {}

double TweenInstance::Now() const noexcept {
    return settings.ignoreTimeScale ? Time::unscaledTime() : Time::time();
}

bool TweenInstance::IsRunning() const noexcept {
    const GameObject* target = object.Get();
    return !isOver && target != nullptr && !target->IsPendingDestroy();
}

template <class F>
void TweenInstance::Guarded(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogError("Exception in tween \"" + settings.name + "\" " + what + ": " + e.what());
    } catch (...) {
        LogError("Exception in tween \"" + settings.name + "\" " + what + ": unknown exception");
    }
}

void TweenInstance::Advance() {
    const double now = Now();
    double delta = now - lastSeen;
    lastSeen = now;
    if (!IsRunning()) {
        isOver = true;
        return;
    }
    GameObject& target = *object.Get();
    if (!target.activeInHierarchy()) return;  // paused: the time passes it by

    if (!hasBegun) {
        delayLeft -= delta;
        if (delayLeft > kTimeTolerance) return;
        delta = std::max(0.0, -delayLeft);  // the part of this frame after the delay
        Begin(target);
        if (!IsRunning()) return;
    }

    runSeconds += delta;
    const double duration = settings.timeSeconds;
    if (runSeconds + kTimeTolerance < duration) {
        const auto share = static_cast<float>(runSeconds / duration);
        const float eased = Ease(settings.ease, isForward ? share : 1 - share);
        Guarded("update", [&] { track->Apply(target, eased); });
        if (!IsRunning()) return;
        Guarded("onupdate", [&] { settings.onUpdate.Fire(target); });
        return;
    }
    EndRun(target);
}

void TweenInstance::Begin(GameObject& target) {
    hasBegun = true;
    Guarded("start", [&] { track->Begin(target); });
    if (!IsRunning()) return;
    Guarded("onstart", [&] { settings.onStart.Fire(target); });
}

void TweenInstance::EndRun(GameObject& target) {
    // Every curve ends exactly on 0 or 1; punch returns to the start.
    const bool atEnd = Ease(settings.ease, isForward ? 1.0f : 0.0f) == 1.0f;
    Guarded("update", [&] { track->Settle(target, atEnd); });
    if (!IsRunning()) return;
    Guarded("onupdate", [&] { settings.onUpdate.Fire(target); });
    if (!IsRunning()) return;

    // Over before "oncomplete", so that a callback that counts or stops the
    // object's tweens no longer sees this one.
    if (settings.loop == LoopType::none) isOver = true;
    Guarded("oncomplete", [&] { settings.onComplete.Fire(target); });
    if (settings.loop == LoopType::none) return;

    // At most one run ends per pass; the time left over starts the next one.
    const double duration = settings.timeSeconds;
    runSeconds = duration > 0 ? std::clamp(runSeconds - duration, 0.0, duration) : 0.0;
    if (settings.loop == LoopType::pingPong) isForward = !isForward;
}

}  // namespace engine
