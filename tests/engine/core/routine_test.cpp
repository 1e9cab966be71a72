/*
 * Checks how coroutine routines are started, resumed, stopped and ended by the engine's scheduler.
 * Tests start a routine on a Recorder component, which is its host, run frames of known length,
 * and compare step counters or lists of strings with what should have happened by then. A
 * routine's first step runs inside StartRoutine and later ones inside frames, so expected counts
 * include that first step. Counters and lists are passed to routines as pointers and must outlive
 * the steps that write to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Routine;

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // Made here because the engine member has to exist before an object can be created in it.
        host = &GameObject::Create("host").AddComponent<Recorder>("host");
    }
    engine::Engine engine;
    // A plain pointer is enough, because no test destroys this host; those that destroy hosts
    // create their own.
    Recorder* host = nullptr;
};

// Endless on purpose: the counter equals the number of steps taken. The body does not run until
// the first step, and the co_await is what hands control back, without which the loop would spin
// forever.
Routine Counting(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartingCall) {
    int steps = 0;
    host->StartRoutine(Counting(&steps));
    EXPECT_EQ(steps, 1);
    engine.RunFrame();
    EXPECT_EQ(steps, 2);
}

// The starts on the two hosts make 2 steps and the three frames make 3 more, 5 in all. Were both
// hosts to run it, the count would be 8.
TEST_F(RoutineTest, StartingARunningRoutineNeverRunsItTwice) {
    int steps = 0;
    Routine routine = host->StartRoutine(Counting(&steps));
    auto& other = GameObject::Create("other").AddComponent<Recorder>("other");
    other.StartRoutine(routine);  // taken over: it steps once at once, then once a frame
    EXPECT_EQ(steps, 2);
    engine.RunFrames(3);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(engine.routines().RunningCount(), 1U);
}

TEST_F(RoutineTest, AStoppedRoutineGoesOnFromItsStepWhenStartedAgain) {
    std::vector<int> reached;
    // The list is a parameter and not a capture: parameters are copied into the coroutine's frame,
    // while captures stay in the lambda object, which the coroutine does not keep alive.
    auto steps = [](std::vector<int>* out) -> Routine {
        for (int i = 1; i <= 5; ++i) {
            out->push_back(i);
            co_await engine::NextFrame{};
        }
    };
    Routine routine = host->StartRoutine(steps(&reached));
    engine.RunFrame();
    host->StopRoutine(routine);
    engine.RunFrames(3);
    // 1 comes from the start and 2 from the first frame; the three frames after the stop add
    // nothing. Starting again below takes the next step, 3, inside the call.
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    host->StartRoutine(routine);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitsResumeInTheirOwnFrameAndPhase) {
    struct Case {
        const char* name;
        std::function<Routine(int*)> make;
        int framesBeforeResume;  // frames of 0.1 s after the start
    };
    const Case cases[] = {
        {"next frame",
         [](int* r) -> Routine {
             co_await engine::NextFrame{};
             ++*r;
         },
         1},
        {"0.25 scaled seconds",
         [](int* r) -> Routine {
             // Frames of 0.1 s reach 0.1, 0.2 and 0.3 s, so the third is the first to pass 0.25 s.
             co_await engine::WaitSeconds(0.25f);
             ++*r;
         },
         3},
        {"0 seconds is still a frame",
         [](int* r) -> Routine {
             co_await engine::WaitSeconds(0);
             ++*r;
         },
         1},
        {"0.25 real seconds",
         [](int* r) -> Routine {
             co_await engine::WaitRealSeconds(0.25f);
             ++*r;
         },
         3},
        {"until four frames later",
         [](int* r) -> Routine {
             // Worked out in the first step, which runs inside StartRoutine, so the count begins
             // at the frame current at the start. The condition holds a copy of the number.
             const int until = engine::Time::frameCount() + 4;
             co_await engine::WaitUntil([until] { return engine::Time::frameCount() >= until; });
             ++*r;
         },
         4},
        {"end of the same frame",
         [](int* r) -> Routine {
             // The routine starts between two frames, so the end it waits for is that of the next
             // frame run.
             co_await engine::WaitEndOfFrame{};
             ++*r;
         },
         1},
        {"physics step",
         [](int* r) -> Routine {
             // A frame of 0.1 s is long enough to owe a physics step of 0.02 s, so the first frame
             // already resumes it.
             co_await engine::WaitPhysicsStep{};
             ++*r;
         },
         1},
        {"a nested routine of two frames",
         [](int* r) -> Routine {
             // The nested routine takes its first step within the start, so its two waits cost two
             // frames; the outer one goes on in the frame in which it ends, without a third.
             co_await [](int* inner) -> Routine {
                 co_await engine::NextFrame{};
                 co_await engine::NextFrame{};
                 (void)inner;
             }(r);
             ++*r;
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int resumed = 0;
        const int startFrame = engine::Time::frameCount();
        host->StartRoutine(c.make(&resumed));
        int frames = 0;
        // The limit of 10 makes a wait that does not resume fail the count below instead of
        // hanging the test.
        while (resumed == 0 && frames < 10) {
            engine.RunFrame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBeforeResume);
        // Confirms that a RunFrame call moves the frame count by one, on which the WaitUntil case
        // relies.
        EXPECT_EQ(engine::Time::frameCount() - startFrame, c.framesBeforeResume);
    }
}

TEST_F(RoutineTest, AWaiterResumesInTheStepInWhichTheAwaitedRoutineEnds) {
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* out) -> Routine {
        out->push_back("inner 1");
        co_await engine::NextFrame{};
        out->push_back("inner 2");
    };
    // Captures inner by reference, which works because both lambdas are locals of the test and
    // outlast the routine's steps.
    auto outer = [&](std::vector<std::string>* out) -> Routine {
        out->push_back("outer starts");
        co_await inner(out);  // its first step runs inside this one
        out->push_back("outer goes on");
    };
    host->StartRoutine(outer(&order));
    EXPECT_EQ(order, (std::vector<std::string>{"outer starts", "inner 1"}));
    engine.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"outer starts", "inner 1", "inner 2", "outer goes on"}));
}

TEST_F(RoutineTest, WaitingOnARoutineThatRunsElsewhereWaitsForItsEnd) {
    // Already running on its own host before anyone awaits it, so the await below must join that
    // run and not start or step it again.
    Routine worker = host->StartRoutine([]() -> Routine { co_await engine::WaitSeconds(0.3f); }());
    bool done = false;
    auto& other = GameObject::Create("other").AddComponent<Recorder>();
    other.StartRoutine([](Routine w, bool* d) -> Routine {
        co_await w;
        *d = true;
    }(worker, &done));
    // Two frames make 0.2 s, short of the 0.3 s wait. The next two bring it to 0.4 s, so the
    // result does not depend on how three times 0.1f rounds.
    engine.RunFrames(2, 0.1f);
    EXPECT_FALSE(done);
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
    struct Case {
        const char* name;
        std::function<void(Recorder&)> act;
    };
    const Case cases[] = {
        {"object deactivated", [](Recorder& r) { r.gameObject().SetActive(false); }},
        {"component disabled", [](Recorder& r) { r.SetEnabled(false); }},
        {"object destroyed", [](Recorder& r) { engine::DestroyImmediate(r.gameObject()); }},
        {"component destroyed", [](Recorder& r) { engine::DestroyImmediate(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh host, because the action leaves it switched off or destroyed.
        auto& owner = GameObject::Create(c.name).AddComponent<Recorder>();
        int steps = 0;
        Routine routine = owner.StartRoutine(Counting(&steps));
        c.act(owner);
        engine.RunFrames(2);
        // The single step is the one taken inside StartRoutine; neither frame may add another.
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(engine.routines().IsRunning(routine));
    }
}

TEST_F(RoutineTest, AnInactiveObjectRefusesToStartRoutines) {
    host->gameObject().SetActive(false);
    int steps = 0;
    QuietLog log;
    host->StartRoutine(Counting(&steps));
    // Calling Counting only creates the routine; with the start refused, not even its first step
    // runs.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, StartAndStopByName) {
    struct Named : engine::Component {
        int steps = 0;
        Routine Tick() {
            for (;;) {
                ++steps;
                co_await engine::NextFrame{};
            }
        }
        void DeclareMethods(engine::MethodTable& table) const override { table.Add("Tick", &Named::Tick); }
    };
    auto& named = GameObject::Create("n").AddComponent<Named>();
    // Starting by name calls Tick afresh each time. The second start therefore adds a routine,
    // unlike a second start through a Routine handle, which takes over the same one.
    named.StartRoutine("Tick");
    named.StartRoutine("Tick");
    engine.RunFrame();
    EXPECT_EQ(named.steps, 4);  // two runs of two fresh routines
    // One stop by name ends both runs: if either were left, the next frame would raise the count
    // to 5.
    named.StopRoutine("Tick");
    engine.RunFrame();
    EXPECT_EQ(named.steps, 4);
    // An unknown name gives back a routine that tests as false.
    EXPECT_FALSE(named.StartRoutine("Missing"));
}

// Steps a routine by hand, with no host or scheduler. MoveNext runs the body to its next co_await
// or co_yield and returns true, or false once the body has ended.
TEST_F(RoutineTest, ManualSteppingAndHandedOutObjects) {
    GameObject& made = GameObject::Create("made");
    Routine routine = [](GameObject* object) -> Routine {
        co_await engine::WaitSeconds(100);
        co_yield *object;
    }(&made);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(std::holds_alternative<engine::WaitSeconds>(routine.Current()));
    ASSERT_TRUE(routine.MoveNext());  // a wait is only honoured by the scheduler
    // co_yield hands an object to whoever steps the routine, who reads it through CurrentObject.
    EXPECT_EQ(routine.CurrentObject().Get(), &made);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.IsDone());
    // A coroutine cannot be rewound to its beginning, so Reset reports an error.
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

TEST_F(RoutineTest, DisposeEndsTheRoutineAfterItsStep) {
    int steps = 0;
    Routine routine = Counting(&steps);
    routine.MoveNext();
    routine.Dispose();
    // After Dispose the body is not resumed, although it is an endless loop that would otherwise
    // take a second step.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, AThrowingStepEndsTheRoutineWithALog) {
    QuietLog log;
    Routine routine = host->StartRoutine([]() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("step failed");
    }());
    // The step throws in the first frame; the second shows that the scheduler keeps working
    // afterwards.
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("step failed"));
    EXPECT_FALSE(engine.routines().IsRunning(routine));
}

// The watcher hears a failure deep in a nested routine, once, and nothing of
// a run that ends or is stopped.
TEST_F(RoutineTest, AWatchedRunReportsItsFailureOnceWithTheMessage) {
    QuietLog log;
    auto nestedFailure = []() -> Routine {
        auto inner = []() -> Routine {
            co_await engine::NextFrame{};
            throw std::runtime_error("inner failed");
        };
        Routine step = inner();
        co_await step;
    };
    auto ending = []() -> Routine { co_await engine::NextFrame{}; };
    int steps = 0;
    struct Case {
        const char* name;
        Routine routine;
        bool stop;
        std::vector<std::string> heard;
    };
    // The routines are created here but do not run until the loop starts them one by one.
    Case cases[] = {{"a nested routine throws", nestedFailure(), false, {"inner failed"}},
                    {"the run ends", ending(), false, {}},
                    {"the run is stopped", Counting(&steps), true, {}}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        const Routine run = host->StartRoutine(c.routine);
        // The watcher is attached after the start, hence the wait before the throw in the failing
        // case: a failure in the first step would come too early to be heard.
        engine.routines().OnFailure(run, [&heard](const std::string& message) { heard.push_back(message); });
        if (c.stop) host->StopRoutine(run);
        // More frames than any case needs, so that a failure reported twice would show up.
        engine.RunFrames(4);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(engine.routines().IsRunning(run));
    }
}

// Routines are kept by host so a destroyed host's runs stop without walking
// every run; the pass must still resume the others in start order, skip a
// host destroyed earlier in the same pass, leave a run started during the
// pass for the next one, and wake a waiter in the step its awaited run ends.
TEST_F(RoutineTest, AHostDestroyedDuringAPassKeepsTheOthersInStartOrder) {
    std::vector<std::string> order;
    auto ticking = [](std::vector<std::string>* out, std::string name) -> Routine {
        for (;;) {
            out->push_back(name);
            co_await engine::NextFrame{};
        }
    };
    auto& a = GameObject::Create("a").AddComponent<Recorder>();
    auto& b = GameObject::Create("b").AddComponent<Recorder>();
    auto& c = GameObject::Create("c").AddComponent<Recorder>();
    auto& d = GameObject::Create("d").AddComponent<Recorder>();
    auto& waiter = GameObject::Create("w").AddComponent<Recorder>();
    Recorder* late = nullptr;
    // Runs first in the pass, so it can destroy b before b's turn comes and start a new run while
    // the pass is under way.
    a.StartRoutine(
        [](std::vector<std::string>* out, Recorder* victim, Recorder** lateHost, auto tick) -> Routine {
            out->push_back("a");
            co_await engine::NextFrame{};
            out->push_back("a destroys b");
            engine::DestroyImmediate(victim->gameObject());
            *lateHost = &GameObject::Create("late").AddComponent<Recorder>();
            (*lateHost)->StartRoutine(tick(out, "late"));
            for (;;) {
                co_await engine::NextFrame{};
                out->push_back("a");
            }
        }(&order, &b, &late, ticking));
    const Routine bRun = b.StartRoutine(ticking(&order, "b"));
    c.StartRoutine(ticking(&order, "c"));
    const Routine dRun = d.StartRoutine([](std::vector<std::string>* out) -> Routine {
        out->push_back("d");
        co_await engine::NextFrame{};
        out->push_back("d ends");
    }(&order));
    waiter.StartRoutine([](std::vector<std::string>* out, Routine awaited) -> Routine {
        co_await awaited;
        out->push_back("w wakes");
    }(&order, dRun));
    // The waiter is missing because its first step goes straight into the await and logs nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    order.clear();

    engine.RunFrame();
    // b has no line, as it died before its turn. "late" appears once, from its start inside a's
    // step, and not a second time at the end of the pass. The waiter follows d directly.
    EXPECT_EQ(order, (std::vector<std::string>{"a destroys b", "late", "c", "d ends", "w wakes"}));
    EXPECT_FALSE(engine.routines().IsRunning(bRun));
    order.clear();

    engine.RunFrame();
    // The late run now takes its place behind the older ones. With b destroyed and d and its
    // waiter finished, a, c and late make up the 3 runs counted below.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "late"}));
    EXPECT_EQ(engine.routines().RunningCount(), 3u);
    ASSERT_NE(late, nullptr);
    engine::DestroyImmediate(late->gameObject());
    engine.RunFrame();
    EXPECT_EQ(engine.routines().RunningCount(), 2u) << "only the destroyed host's run ends";
}

// Routine frames come from the block pools up to their largest size and from
// the heap past it. Either way a routine keeps its locals across its waits
// while other hosts die and new routines take the memory theirs left.
template <std::size_t N>
Routine KeepsItsLocals(int id, int* intact, int* broken) {
    // The array is read after each wait, so it must live in the coroutine's frame, and N thereby
    // sets the frame's size: 512 ints of 4 bytes take 2048 bytes, 16 take 64.
    std::array<int, N> locals{};
    // Filled with the routine's own id, so that memory overwritten by another routine shows up as
    // a foreign value.
    locals.fill(id);
    for (int step = 0; step < 3; ++step) {
        co_await engine::NextFrame{};
        // The condition chooses which of the two counters goes up, so each wait adds exactly one
        // check to one of them.
        ++*(std::all_of(locals.begin(), locals.end(), [id](int v) { return v == id; }) ? intact : broken);
    }
}

TEST_F(RoutineTest, RoutinesKeepTheirLocalsWhileOthersDieAndTheirMemoryIsTakenAgain) {
    struct Case {
        const char* name;
        Routine (*make)(int, int*, int*);
    };
    const Case cases[] = {
        {"a frame the pools hold", &KeepsItsLocals<16>},
        {"a frame past the pooled sizes", &KeepsItsLocals<512>},
    };
    constexpr int kHosts = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int intact = 0;
        int broken = 0;
        std::vector<Recorder*> hosts;
        for (int i = 0; i < kHosts; ++i) {
            hosts.push_back(&GameObject::Create("host").AddComponent<Recorder>());
            hosts.back()->StartRoutine(c.make(i, &intact, &broken));
        }
        engine.RunFrame();
        // Destroys the 32 odd hosts after their first check, which leaves gaps between the frames
        // still in use.
        for (int i = 1; i < kHosts; i += 2)
            engine::DestroyImmediate(hosts[static_cast<size_t>(i)]->gameObject());
        engine.RunFrame();  // the stopped runs are freed
        for (int i = 0; i < kHosts / 2; ++i) {
            // The ids 100 to 131 differ from the hosts' 0 to 63, so a mix-up between old and new
            // routines cannot go unseen.
            GameObject::Create("newcomer")
                .AddComponent<Recorder>()
                .StartRoutine(c.make(100 + i, &intact, &broken));
        }
        // Three frames let the newcomers finish; the survivors need only the first of them for
        // their third check.
        engine.RunFrames(3);
        EXPECT_EQ(broken, 0);
        // Every host's first check, the survivors' two more, the newcomers' three.
        EXPECT_EQ(intact, kHosts + kHosts / 2 * 2 + kHosts / 2 * 3);
        EXPECT_EQ(engine.routines().RunningCount(), 0u);
    }
}

}  // namespace
}  // namespace enginetest
