/*
 * Pins down the order of work inside a frame by letting a component and several systems write to
 * one shared journal, then comparing it with an exact list. Probe systems mark phase boundaries,
 * while the component starts a delayed call, a routine and a destruction from its update. The
 * second test checks when a system added in mid-step begins to run.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace enginetest {
namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Routine;

// One component that takes part in every phase of a frame and writes down
// when each part ran.
class Participant : public Recorder {
public:
    Participant() : Recorder("p") { logFrames = true; }
    void FrameUpdate() override {
        Note("FrameUpdate");
        if (!armed) return;
        armed = false;
        // Queued before the routine starts, yet journaled after its first step: the call waits for
        // a later phase, while StartRoutine runs the body up to its first co_await at once.
        Invoke("Ping", 0);
        StartRoutine(NextFrameThenEnd());
        // Takes effect only after Render, so doomed's two entries land between the Render and
        // Cleanup probes.
        engine::Destroy(*doomed);
    }
    Routine NextFrameThenEnd() {
        Note("routine first step");
        co_await engine::NextFrame{};
        Note("routine after a frame");
        co_await engine::WaitEndOfFrame{};
        Note("routine at the end of the frame");
    }
    bool armed = false;
    GameObject* doomed = nullptr;
};

TEST(FrameOrderTest, EveryPhaseRunsInTheDocumentedOrder) {
    engine::Engine engine;
    Journal().clear();
    for (FramePhase phase :
         {FramePhase::Input, FramePhase::Animation, FramePhase::Render, FramePhase::Cleanup}) {
        engine.AddSystem(phase, "probe", [phase] {
            // Indexed by the phase's numeric value, so the entries must keep the enum's order:
            // Cleanup has to sit at index 9.
            const char* names[] = {"Input",     "Physics",    "Update", "Routines",   "Invokes",
                                   "Animation", "LateUpdate", "Render", "EndOfFrame", "Cleanup"};
            Journal().push_back(std::string("system ") + names[static_cast<int>(phase)]);
        });
    }
    auto& participant = GameObject::Create("participant").AddComponent<Participant>();
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Recorder>("doomed");
    participant.doomed = &doomed;
    engine.RunFrame(0.02f);  // first frame: starts, one physics step (before the start)
    participant.armed = true;
    Journal().clear();

    engine.RunFrame(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "system Input", "p.PhysicsStep", "p.FrameUpdate", "p.routine first step",
                             "p.Ping", "system Animation", "p.LateFrameUpdate", "system Render",
                             "doomed.OnDeactivated", "doomed.OnRemoved", "system Cleanup"}));
    Journal().clear();
    // No longer armed, so only the earlier routine goes on; both its remaining steps fall in this
    // frame, one on each side of Render.
    engine.RunFrame(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"system Input", "p.PhysicsStep", "p.FrameUpdate",
                                                   "p.routine after a frame", "system Animation",
                                                   "p.LateFrameUpdate", "system Render",
                                                   "p.routine at the end of the frame", "system Cleanup"}));
}

TEST(FrameOrderTest, ASystemAddedDuringAStepFirstRunsInTheNextFrame) {
    engine::Engine engine;
    int lateRuns = 0;
    bool added = false;
    // Many systems, so that adding one moves the list while a step runs.
    for (int i = 0; i < 8; ++i) engine.AddSystem(FramePhase::Update, "filler", [] {});
    engine.AddSystem(FramePhase::Update, "adder", [&] {
        // Limits the adding to one batch of 64, the count expected after the second frame.
        if (added) return;
        added = true;
        for (int i = 0; i < 64; ++i) engine.AddSystem(FramePhase::Update, "late", [&] { ++lateRuns; });
    });
    engine.RunFrame();
    EXPECT_EQ(lateRuns, 0);
    engine.RunFrame();
    EXPECT_EQ(lateRuns, 64);
}

}  // namespace
}  // namespace enginetest
