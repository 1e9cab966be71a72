#include "engine/core/engine.h"

#include <cmath>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine() {
    if (current != nullptr) throw std::logic_error("Only one engine runs at a time");
    current = this;
    Time::Reset();
    Application::ClearQuitState();
    SceneManager::ResetState();
    // The schedulers outlive the world: destroying objects stops their routines.
    routineState = std::make_unique<RoutineScheduler>();
    invokeState = std::make_unique<InvokeScheduler>();
    worldState = std::make_unique<World>();
}

Engine::~Engine() {
    worldState->DestroyEverything();
    worldState.reset();
    routineState->Clear();
    invokeState->Clear();
    SceneManager::ResetState();
    current = nullptr;
}

Engine& Engine::Current() {
    if (current == nullptr) throw std::logic_error("No engine is running");
    return *current;
}

bool Engine::HasCurrent() noexcept {
    return current != nullptr;
}

void Engine::AddSystem(FramePhase which, std::string name, std::function<void()> step) {
    systems.push_back(
        {which, std::move(name), std::make_shared<const std::function<void()>>(std::move(step))});
}

void Engine::ReportException(const Component& component, const char* callback, const char* message) {
    LogError("Exception in " +
             (component.IsAlive() ? component.TypeName() : std::string("a destroyed component")) + "." +
             callback + ": " + message);
}

void Engine::RunSystems(FramePhase which) {
    phase = which;
    // A step may add systems (a module registers itself on first use), which
    // moves the list: each step runs from its own copy, and systems added
    // during the walk first run in the next frame.
    const size_t count = systems.size();
    for (size_t i = 0; i < count; ++i) {
        if (systems[i].phase != which) continue;
        const std::shared_ptr<const std::function<void()>> step = systems[i].step;
        try {
            (*step)();
        } catch (const std::exception& e) {
            LogError("Exception in the " + systems[i].name + " system: " + e.what());
        }
    }
}

void Engine::ForEachComponent(OptionalCallback which, void (Component::*callback)(), const char* name) {
    // A component is active only on an object active in the hierarchy once
    // the activation change that reached it is over, and changes run to their
    // end inside the callbacks of this walk: unlike World::IsRunning, the walk
    // need not read each object too.
    worldState->Overriding(which).ForEach([&](Component& component) {
        if (component.activeState && component.started)
            Guard(component, name, [&] { (component.*callback)(); });
    });
}

void Engine::RunPhysicsSteps() {
    phase = FramePhase::Physics;
    physicsDebt += std::min(Time::delta, Time::maximumDelta);
    // A small tolerance keeps 60 frames of 1/60 s at exactly 50 steps of 0.02 s.
    const double step = Time::fixedStep;
    while (physicsDebt + 1e-7 >= step) {
        physicsDebt -= step;
        Time::fixedNow += step;
        Time::physicsStepRunning = true;
        ForEachComponent(OptionalCallback::PhysicsStep, &Component::PhysicsStep, "PhysicsStep");
        RunSystems(FramePhase::Physics);
        routineState->ResumePhysicsPass();
        Time::physicsStepRunning = false;
    }
}

void Engine::RunFrame(float deltaSeconds) {
    if (quit) return;
    if (inFrame) throw std::logic_error("RunFrame inside a frame");
    if (!(deltaSeconds >= 0)) throw std::invalid_argument("Frame time must not be negative");
    inFrame = true;

    ++Time::frames;
    Time::unscaledDelta = deltaSeconds;
    Time::delta = deltaSeconds * Time::scale;
    Time::now += Time::delta;
    Time::unscaledNow += deltaSeconds;
    Time::realNow += deltaSeconds;
    WallClock::Advance(deltaSeconds);  // a virtual wall clock moves with the frames

    RunSystems(FramePhase::Input);
    RunPhysicsSteps();

    phase = FramePhase::Update;
    worldState->RunFirstFrames();
    ForEachComponent(OptionalCallback::FrameUpdate, &Component::FrameUpdate, "FrameUpdate");
    RunSystems(FramePhase::Update);

    phase = FramePhase::Routines;
    routineState->ResumeFramePass();
    RunSystems(FramePhase::Routines);

    phase = FramePhase::Invokes;
    invokeState->RunDue(Time::now);
    RunSystems(FramePhase::Invokes);

    RunSystems(FramePhase::Animation);

    phase = FramePhase::LateUpdate;
    ForEachComponent(OptionalCallback::LateFrameUpdate, &Component::LateFrameUpdate, "LateFrameUpdate");
    RunSystems(FramePhase::LateUpdate);

    RunSystems(FramePhase::Render);

    phase = FramePhase::EndOfFrame;
    routineState->ResumeEndOfFramePass();
    RunSystems(FramePhase::EndOfFrame);

    phase = FramePhase::Cleanup;
    worldState->RunDueDestructions(Time::now);
    inFrame = false;
    try {
        SceneManager::Advance();
    } catch (const std::exception& e) {
        LogError(std::string("Exception while loading a scene: ") + e.what());
    }
    RunSystems(FramePhase::Cleanup);
    worldState->Compact();

    if (Application::quitRequested()) Quit();
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !quit; ++i) RunFrame(deltaSeconds);
}

void Engine::RunSeconds(double seconds, float deltaSeconds) {
    if (!(deltaSeconds > 0)) throw std::invalid_argument("Frame time must be positive");
    const double end = Time::unscaledNow + seconds - 1e-9;
    while (!quit && Time::unscaledNow < end) RunFrame(deltaSeconds);
}

void Engine::Pause(bool paused) {
    worldState->ForEachRunning(
        [&](Component& component) { Guard(component, "OnPaused", [&] { component.OnPaused(paused); }); });
    // A phone may kill a paused game without notice: flush what is stored,
    // and have it on disk before the pause is over.
    if (paused) {
        Prefs::Save();
        Prefs::WaitForWrites();
    }
}

void Engine::Focus(bool focused) {
    worldState->ForEachRunning([&](Component& component) {
        Guard(component, "OnFocusChanged", [&] { component.OnFocusChanged(focused); });
    });
}

void Engine::Quit() {
    if (quit) return;
    quit = true;
    Application::SetQuitting(true);
    // Every component hears of the quit before anything is switched off.
    std::vector<Ref<Component>> listeners;
    for (size_t i = 0; i < worldState->ObjectCount(); ++i) {
        GameObject* object = worldState->ObjectAt(i);
        if (!object->IsAlive()) continue;
        for (Component* component : object->Components()) {
            if (component->constructed) listeners.emplace_back(component);
        }
    }
    for (const Ref<Component>& handle : listeners) {
        if (Component* component = handle.Get()) Guard(*component, "OnQuit", [&] { component->OnQuit(); });
    }
    worldState->DestroyEverything();
    Prefs::Save();
    Prefs::WaitForWrites();
}

}  // namespace engine
