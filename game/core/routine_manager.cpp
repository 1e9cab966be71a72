/*
 * Runs coroutines for static callers on one host component, which Instance() spawns on demand and
 * `instance` remembers. The static entry points hand their arguments to a private coroutine that
 * waits or fades across frames on that host. LaunchRoutine goes through the Launch wrapper
 * instead, which stops the given routine, may wait, starts it and then waits for its end before an
 * event can fire. The colour fades share Advance, which turns frame time into a factor running
 * from 0 to 1.
 */
#include "game/core/routine_manager.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/ui/popup_helper.h"

namespace {

// The colour routines' factor step; a zero duration completes at once instead
// of dividing by zero (a zero frame time would make the factor NaN).
float Advance(float t, float seconds) {
    // With frames of 0.125 s and seconds at 0.5 each step adds 0.25, so t runs 0, 0.25, 0.5, 0.75,
    // 1. The result may pass 1, which is why the fades write the exact end colour after their
    // loop. A negative duration also completes at once.
    return seconds > 0 ? t + engine::Time::deltaTime() / seconds : 1.0f;
}

}  // namespace

RoutineManager& RoutineManager::Instance() {
    // A host that has been destroyed reads as none here, so the next call spawns a new one.
    if (!instance) instance = GlobalHelper::SpawnScriptInstance<RoutineManager>(PersistentAnchor::Get());
    return *instance;
}

engine::Routine RoutineManager::LaunchSafe(std::function<bool()> condition, std::function<void()> action) {
    return Instance().StartRoutine(SafeRoutine(std::move(condition), std::move(action)));
}

void RoutineManager::RunDelayed(float delay, std::function<void()> action) {
    // The started routine is not returned, so the caller has no handle to stop the action with.
    Instance().StartRoutine(DelayedRoutine(delay, std::move(action)));
}

void RoutineManager::WaitForAnimEnd(std::function<void()> action) {
    Instance().StartRoutine(AnimEndRoutine(std::move(action)));
}

engine::Routine RoutineManager::LerpColorTo(engine::Color start, engine::Color end, float seconds,
                                            std::function<void()> endAction,
                                            std::function<void(engine::Color)> updateAction) {
    return Instance().StartRoutine(
        LerpRoutine(start, end, seconds, std::move(endAction), std::move(updateAction)));
}

engine::Routine RoutineManager::SpriteColorTo(engine::SpriteRenderer& renderer, engine::Color target,
                                              float seconds, std::function<void()> endAction) {
    // The reference becomes an engine::Ref in the coroutine's parameter, which lets later steps
    // notice that the renderer died between frames; a plain reference could not tell.
    return Instance().StartRoutine(SpriteColorRoutine(renderer, target, seconds, std::move(endAction)));
}

engine::Routine RoutineManager::ColorTo(engine::Renderer& renderer, engine::Color target, float seconds,
                                        std::function<void()> endAction) {
    return Instance().StartRoutine(ColorRoutine(renderer, target, seconds, std::move(endAction)));
}

engine::Routine RoutineManager::LaunchRoutine(engine::Routine routine) {
    RoutineManager& host = Instance();
    // The host starts the wrapper, but the caller gets back its own routine. With both flags
    // false, the delay of 0 and the none target are never looked at.
    host.StartRoutine(host.Launch(routine, 0, nullptr, {}, false, false));
    return routine;
}

engine::Routine RoutineManager::LaunchRoutine(engine::Routine routine, float delay) {
    RoutineManager& host = Instance();
    // waitsFirst is set whatever the delay, so even a delay of 0 goes through WaitSeconds.
    host.StartRoutine(host.Launch(routine, delay, nullptr, {}, true, false));
    return routine;
}

engine::Routine RoutineManager::LaunchRoutine(engine::Routine routine, engine::GameObject* target,
                                              const EventExtensions::EventDelegate<>& endEvent) {
    RoutineManager& host = Instance();
    // Launch takes the event by value because it is fired frames later, when the object behind the
    // caller's reference may no longer exist.
    host.StartRoutine(host.Launch(routine, 0, target, endEvent, false, true));
    return routine;
}

engine::Routine RoutineManager::LaunchRoutine(engine::Routine routine, float delay,
                                              engine::GameObject* target,
                                              const EventExtensions::EventDelegate<>& endEvent) {
    RoutineManager& host = Instance();
    host.StartRoutine(host.Launch(routine, delay, target, endEvent, true, true));
    return routine;
}

void RoutineManager::StopC(const engine::Routine& routine) {
    if (routine) StopRoutine(routine);
}

engine::Routine RoutineManager::Launch(engine::Routine routine, float delay,
                                       engine::Ref<engine::GameObject> target,
                                       EventExtensions::EventDelegate<> endEvent, bool waitsFirst,
                                       bool hasEndEvent) {
    // A running copy stops here and goes on from its step below: one routine
    // object never runs twice at once.
    StopRoutine(routine);
    if (waitsFirst) co_await engine::WaitSeconds(delay);
    StartRoutine(routine);
    // Holds the wrapper until the routine ends. The target is tested after this, so what counts is
    // whether it exists at that moment, not at launch.
    co_await routine;
    if (hasEndEvent && endEvent && target) Fire(endEvent);
}

engine::Routine RoutineManager::SafeRoutine(std::function<bool()> condition, std::function<void()> action) {
    while (!condition()) co_await engine::NextFrame{};
    action();
}

engine::Routine RoutineManager::DelayedRoutine(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds(delay);
    if (action) action();
}

engine::Routine RoutineManager::AnimEndRoutine(std::function<void()> action) {
    const auto popupOpen = [] {
        const PopupHelper* popups = PopupHelper::Instance();
        return popups != nullptr && popups->activePopup;
    };
    // All three must be clear in the same check: with both counters at 0 but a popup open, the
    // routine waits a frame and tests everything again. A missing PopupHelper instance counts as
    // no open popup.
    while (Global::animationCounter() > 0 || PopupHelper::popupAnimationCounter() > 0 || popupOpen()) {
        co_await engine::NextFrame{};
    }
    action();
}

engine::Routine RoutineManager::LerpRoutine(engine::Color start, engine::Color end, float seconds,
                                            std::function<void()> endAction,
                                            std::function<void(engine::Color)> updateAction) {
    // The first pass has t at 0 and reports the start colour. With seconds at 0, updateAction gets
    // the start colour and, one frame later, the end colour.
    for (float t = 0; t < 1;) {
        updateAction(engine::Color::Lerp(start, end, t));
        t = Advance(t, seconds);
        co_await engine::NextFrame{};
    }
    updateAction(end);
    if (endAction) endAction();
}

engine::Routine RoutineManager::SpriteColorRoutine(engine::Ref<engine::SpriteRenderer> renderer,
                                                   engine::Color target, float seconds,
                                                   std::function<void()> endAction) {
    // The caller should keep the renderer alive; one that dies anyway ends the
    // fade quietly instead of being written after it was freed.
    if (!renderer) co_return;
    // Read once, so each step blends from the colour the sprite had at the beginning, not from the
    // one written a frame before.
    const engine::Color start = renderer->color;
    for (float t = 0; t < 1;) {
        if (!renderer) co_return;
        renderer->color = engine::Color::Lerp(start, target, t);
        t = Advance(t, seconds);
        co_await engine::NextFrame{};
    }
    // The loop leaves after a wait, during which the renderer may have died, so it needs one more
    // test before the last write.
    if (!renderer) co_return;
    renderer->color = target;
    if (endAction) endAction();
}

engine::Routine RoutineManager::ColorRoutine(engine::Ref<engine::Renderer> renderer, engine::Color target,
                                             float seconds, std::function<void()> endAction) {
    if (!renderer) co_return;
    const std::shared_ptr<engine::Material> startMaterial = renderer->material();
    if (!startMaterial) co_return;  // nothing to colour
    const engine::Color start = startMaterial->color();
    for (float t = 0; t < 1;) {
        if (!renderer) co_return;
        // The material is fetched anew each step, so a replaced one takes over the fade. A step
        // without a material writes nothing, but t still advances.
        if (auto material = renderer->material()) material->SetColor(engine::Color::Lerp(start, target, t));
        t = Advance(t, seconds);
        co_await engine::NextFrame{};
    }
    if (renderer) {
        if (auto material = renderer->material()) material->SetColor(target);
    }
    if (endAction) endAction();
}

// Clears the reference only; the next Instance() call then spawns a host.
static const StaticReset kReset{"RoutineManager", [] { RoutineManager::instance.Reset(); }};
