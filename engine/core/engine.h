#pragma once
// The frame driver. One engine is current at a time; it owns the world, the
// schedulers and the clocks, and runs each frame in this fixed order:
//
//   1. Input        systems that sample input for the frame
//   2. Physics      0..n fixed steps: PhysicsStep of every component, the
//                   physics systems, then routines waiting for a physics step
//   3. Update       OnFirstFrame of newly active components, then FrameUpdate
//   4. Routines     routines waiting for a frame, seconds or a condition
//   5. Invokes      calls by name that are due
//   6. Animation    animator and tween systems (their callbacks may invoke)
//   7. LateUpdate   LateFrameUpdate
//   8. Render       camera, visibility and post-process systems
//   9. EndOfFrame   routines waiting for the end of the frame
//  10. Cleanup      due and deferred destruction, then a pending scene load
//
// Systems of the later engine modules hook into a phase with AddSystem.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class World;
class RoutineScheduler;
class InvokeScheduler;

enum class FramePhase {
    Input,
    Physics,
    Update,
    Routines,
    Invokes,
    Animation,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup
};

class Engine {
public:
    Engine();
    ~Engine();  // destroys every object; their OnDeactivated/OnRemoved run
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent() noexcept;

public:  // driving
    void RunFrame(float deltaSeconds = 1.0f / 60.0f);
    void RunFrames(int count, float deltaSeconds = 1.0f / 60.0f);
    // Frames of `deltaSeconds` until at least `seconds` have passed.
    void RunSeconds(double seconds, float deltaSeconds = 1.0f / 60.0f);
    [[nodiscard]] bool IsInFrame() const noexcept { return inFrame; }
    [[nodiscard]] FramePhase CurrentPhase() const noexcept { return phase; }

public:  // application notifications
    void Pause(bool paused);
    void Focus(bool focused);
    // OnQuit reaches every component, then everything is destroyed and the
    // stored settings are flushed. Runs once; later frames do nothing.
    void Quit();
    [[nodiscard]] bool HasQuit() const noexcept { return quit; }

public:  // parts
    [[nodiscard]] World& world() noexcept { return *worldState; }
    [[nodiscard]] RoutineScheduler& routines() noexcept { return *routineState; }
    [[nodiscard]] InvokeScheduler& invokes() noexcept { return *invokeState; }
    // Runs `step` in `phase` of every frame, after the phase's own calls,
    // in the order added. Physics systems run once per fixed step.
    void AddSystem(FramePhase phase, std::string name, std::function<void()> step);

    // Runs an engine callback: an exception is logged with its message and
    // the frame goes on, as the engine does for every callback.
    template <class F>
    static void Guard(const Component& component, const char* callback, F&& f);
    static void ReportException(const Component& component, const char* callback, const char* message);

private:
    void RunPhysicsSteps();
    void RunSystems(FramePhase which);
    // Calls the callback on every running component whose type overrides it.
    void ForEachComponent(OptionalCallback which, void (Component::*callback)(), const char* name);

    // The step is shared so that running it from a copy allocates nothing.
    struct System {
        FramePhase phase;
        std::string name;
        std::shared_ptr<const std::function<void()>> step;
    };

    std::unique_ptr<World> worldState;
    std::unique_ptr<RoutineScheduler> routineState;
    std::unique_ptr<InvokeScheduler> invokeState;
    std::vector<System> systems;
    double physicsDebt = 0;
    FramePhase phase = FramePhase::Cleanup;
    bool inFrame = false;
    bool quit = false;
};

template <class F>
void Engine::Guard(const Component& component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportException(component, callback, e.what());
    } catch (...) {
        ReportException(component, callback, "unknown exception");
    }
}

}  // namespace engine
