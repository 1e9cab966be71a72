#pragma once
// One routine host under the persistent anchor for the whole run, so that
// static code, plain objects and components that may be switched off can run
// routines: colour fades, delayed actions, actions that wait for a condition,
// and other routines, launched so that one routine object never runs twice at
// once. Every launch runs its first step inside the call.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/core/event_delegate.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

class RoutineManager final : public engine::Component {
public:  // the host
    // Made under the anchor on first use; no existing host is looked for.
    [[nodiscard]] static RoutineManager& Instance();

public:  // actions
    // Calls the action once, the first frame the condition holds (at once when
    // it already does). Both are required.
    static engine::Routine LaunchSafe(std::function<bool()> condition, std::function<void()> action);
    // Waits `delay` seconds of engine time, then calls the action when set.
    static void RunDelayed(float delay, std::function<void()> action);
    // Calls the action once no UI animation and no popup animation runs and
    // no popup is open.
    static void WaitForAnimEnd(std::function<void()> action);

public:  // colours; the end actions may be none
    // Passes the colour of each step to updateAction (required), the end
    // colour last, then calls endAction.
    static engine::Routine LerpColorTo(engine::Color start, engine::Color end, float seconds,
                                       std::function<void()> endAction,
                                       std::function<void(engine::Color)> updateAction);
    // The caller keeps the renderer alive until the routine ends or is stopped;
    // one that dies anyway ends the fade without the end action.
    static engine::Routine SpriteColorTo(engine::SpriteRenderer& renderer, engine::Color target,
                                         float seconds, std::function<void()> endAction);
    // Colours the renderer's own material; ends quietly, without the end
    // action, once the renderer is gone.
    static engine::Routine ColorTo(engine::Renderer& renderer, engine::Color target, float seconds,
                                   std::function<void()> endAction);

public:  // launching routines; each returns the routine given
    // A routine object already running on the host is stopped first and goes
    // on from the step it reached, so it never runs twice at once.
    static engine::Routine LaunchRoutine(engine::Routine routine);
    static engine::Routine LaunchRoutine(engine::Routine routine, float delay);
    // Fires the end event once the routine ends, unless the target is gone.
    static engine::Routine LaunchRoutine(engine::Routine routine, engine::GameObject* target,
                                         const EventExtensions::EventDelegate<>& endEvent);
    static engine::Routine LaunchRoutine(engine::Routine routine, float delay, engine::GameObject* target,
                                         const EventExtensions::EventDelegate<>& endEvent);
    // Stops the routine on the host; a none routine does nothing.
    void StopC(const engine::Routine& routine);

    static inline engine::Ref<RoutineManager> instance;

private:
    engine::Routine Launch(engine::Routine routine, float delay, engine::Ref<engine::GameObject> target,
                           EventExtensions::EventDelegate<> endEvent, bool waitsFirst, bool hasEndEvent);
    static engine::Routine SafeRoutine(std::function<bool()> condition, std::function<void()> action);
    static engine::Routine DelayedRoutine(float delay, std::function<void()> action);
    static engine::Routine AnimEndRoutine(std::function<void()> action);
    static engine::Routine LerpRoutine(engine::Color start, engine::Color end, float seconds,
                                       std::function<void()> endAction,
                                       std::function<void(engine::Color)> updateAction);
    static engine::Routine SpriteColorRoutine(engine::Ref<engine::SpriteRenderer> renderer,
                                              engine::Color target, float seconds,
                                              std::function<void()> endAction);
    static engine::Routine ColorRoutine(engine::Ref<engine::Renderer> renderer, engine::Color target,
                                        float seconds, std::function<void()> endAction);
};
