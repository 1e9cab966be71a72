/*
 * Checks a time manager that keeps a scale and a stopped state for each of six timelines and tells
 * registered followers when they change. Listener records what a follower hears, while Runner
 * starts coroutines inside a frame, so that waits and timed routines can be measured in frames.
 * Most tests step the engine by 0.25 s, which floats hold exactly, so scaled times add up to whole
 * numbers of frames. The manager is a single shared instance, and a test that needs a fresh one
 * for each row has to destroy the old one first. The last test covers the separate frame-time
 * smoother.
 */
#include "game/core/time_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using Timelines = TimeManager::Timelines;

// A follower that writes down every change it hears, in order.
class Listener final : public engine::Component, public ITime {
public:
    void StopTime(Timelines from) override {
        heard.push_back(engine::Format("stop {0}", static_cast<int>(from)));
    }
    void StartTime(Timelines from, float time) override {
        heard.push_back(engine::Format("start {0} {1}", static_cast<int>(from), time));
    }
    void SetTime(Timelines from, float time) override {
        heard.push_back(engine::Format("set {0} {1}", static_cast<int>(from), time));
    }
    // One list for all three calls keeps their relative order. An entry is the verb, the
    // timeline's number and the scale, so "start 1 0.2" means that Enemy started again at 0.2.
    std::vector<std::string> heard;
};

// Starts a routine from inside a frame's updates, as game code does.
class Runner final : public engine::Component {
public:
    void FrameUpdate() override {
        if (!make) return;
        auto routine = make();
        // Clearing make ensures a single start, and it also destroys the closure before the
        // routine runs. A coroutine that read captures of that closure would then read freed
        // memory.
        make = nullptr;
        StartRoutine(routine);
    }
    // Must return a routine that does not depend on this function object. The tests do so by
    // calling an inner lambda without captures, whose reference parameter is kept in the coroutine
    // itself.
    std::function<engine::Routine()> make;
};

class TimeManagerTest : public CoreTest {
protected:
    // Asks for the instance on every call, so it still works after a test has destroyed the
    // manager.
    TimeManager& Time() { return *TimeManager::Instance(); }
    Listener& MakeListener() { return engine::GameObject::Create("listener").AddComponent<Listener>(); }
    Runner& MakeRunner() { return engine::GameObject::Create("runner").AddComponent<Runner>(); }
    // Frames of 0.25 s until `done`, at most `limit`; the number run.
    int FramesUntil(const bool& done, int limit = 100) {
        int frames = 0;
        // The flag is read before each frame, so a flag that is already set gives 0. A result
        // equal to the limit can mean that the wait never ended.
        while (!done && frames < limit) {
            engine.RunFrame(0.25f);
            ++frames;
        }
        return frames;
    }
};

// Scale, stopped state and the global flag are separate. Stopping a timeline does not lose its
// scale, and setting a scale does not start a stopped timeline.
TEST_F(TimeManagerTest, ScaleStopAndStartFollowTheTimelinesRules) {
    struct Case {
        const char* name;
        std::function<void(TimeManager&)> act;
        Timelines timeline;
        float scale;
        bool active;
        // Not derived from the scale: setting Global to 0 clears it, yet StartTime sets it again
        // even when the scale it restores is 0.
        bool globalActive;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"stop and start bring back the last scale",
         [](TimeManager& t) {
             t.SetTimeScale(Timelines::Enemy, 0.2f);
             t.StopTime(Timelines::Enemy);
             t.StartTime(Timelines::Enemy);
         },
         Timelines::Enemy,
         0.2f,
         true,
         true,
         {"set 1 0.2", "stop 1", "start 1 0.2"}},
        {"a global scale of 0 is not a stop",
         [](TimeManager& t) { t.SetTimeScale(Timelines::Global, 0); },
         Timelines::Global,
         0,
         true,
         false,
         {"set 0 0"}},
        {"starting global after a scale of 0 restores 0",
         [](TimeManager& t) {
             t.SetTimeScale(Timelines::Global, 0);
             t.StopTime(Timelines::Global);
             t.StartTime(Timelines::Global);
         },
         Timelines::Global,
         0,
         true,
         true,
         {"set 0 0", "stop 0", "start 0 0"}},
        {"a scale given to a stopped timeline runs at once",
         [](TimeManager& t) {
             // The new scale is stored and announced at once although the timeline stays inactive,
             // so a follower can hear a scale above 0 while IsTimeActive is false.
             t.StopTime(Timelines::Bullet);
             t.SetTimeScale(Timelines::Bullet, 0.4f);
         },
         Timelines::Bullet,
         0.4f,
         false,
         true,
         {"stop 2", "set 2 0.4"}},
        {"update tells the current scale and changes nothing",
         [](TimeManager& t) {
             t.SetTimeScale(Timelines::QTEPart1, 0.02f);
             // Followers hear this as a start at the present scale, so StartTime in a follower
             // must tolerate a call with no stop before it.
             t.UpdateTime(Timelines::QTEPart1);
         },
         Timelines::QTEPart1,
         0.02f,
         true,
         true,
         {"set 3 0.02", "start 3 0.02"}},
        {"reset timelines sets every scale to 1",
         [](TimeManager& t) {
             t.SetTimeScale(Timelines::QTEDeath, 0.5f);
             // The listener follows QTEDeath alone, so this change is missing from its list;
             // globalActive being true shows that the reset undid it.
             t.SetTimeScale(Timelines::Global, 0);
             t.ResetTimelines();
         },
         Timelines::QTEDeath,
         1,
         true,
         true,
         {"set 5 0.5", "set 5 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeManager::ResetForTesting();
        // Destroying the manager drops the scales, stops and followers of the previous row. The
        // reference below must be taken after this, since an older one would point to the
        // destroyed manager.
        engine::DestroyImmediate(Time().gameObject());
        TimeManager& time = Time();
        Listener& listener = MakeListener();
        time.RegisterItem(c.timeline, listener, false);
        c.act(time);
        EXPECT_FLOAT_EQ(time.GetTimeScale(c.timeline), c.scale);
        EXPECT_EQ(time.IsTimeActive(c.timeline), c.active);
        EXPECT_EQ(time.IsGlobalTimeActive(), c.globalActive);
        EXPECT_EQ(listener.heard, c.heard);
    }
}

// The last argument asks for an immediate "set" with the current scale. Registering twice makes
// two entries, so each change is heard twice.
TEST_F(TimeManagerTest, RegistrationTellsTheScaleOnlyWhenAskedAndCountsEveryEntry) {
    TimeManager& time = Time();
    time.SetTimeScale(Timelines::Enemy, 0.5f);
    Listener& quiet = MakeListener();
    time.RegisterItem(Timelines::Enemy, quiet, false);
    EXPECT_TRUE(quiet.heard.empty());

    Listener& twice = MakeListener();
    time.RegisterItem(Timelines::Enemy, twice, true);
    time.RegisterItem(Timelines::Enemy, twice, false);
    EXPECT_EQ(twice.heard, (std::vector<std::string>{"set 1 0.5"}));
    time.StopTime(Timelines::Enemy);
    EXPECT_EQ(twice.heard, (std::vector<std::string>{"set 1 0.5", "stop 1", "stop 1"}));

    // Removes one entry and not all of them: the start that follows is still heard, but once.
    time.UnregisterItem(Timelines::Enemy, twice);
    twice.heard.clear();
    time.StartTime(Timelines::Enemy);
    EXPECT_EQ(twice.heard, (std::vector<std::string>{"start 1 0.5"}));
}

// The valid numbers are 0 to 5. Any call with 6 does nothing, and the getters answer 0 or false
// instead of reading past the end.
TEST_F(TimeManagerTest, ATimelineIdOfSixOrMoreIsIgnored) {
    TimeManager& time = Time();
    const auto outside = static_cast<Timelines>(6);
    Listener& listener = MakeListener();
    time.RegisterItem(outside, listener, true);
    time.SetTimeScale(outside, 3);
    time.StopTime(outside);
    time.StartTime(outside);
    engine.RunFrame(0.25f);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(time.GetTimeScale(outside), 0);
    EXPECT_EQ(time.GetDeltaTime(outside), 0);
    EXPECT_FALSE(time.IsTimeActive(outside));
    // The real timelines still run: at scale 1, Global's delta is the whole frame.
    EXPECT_FLOAT_EQ(time.GetDeltaTime(Timelines::Global), 0.25f);
}

// The destroyed follower's entry stays in the list for a while, so the manager must recognise it
// as dead without calling it, both before and after its memory is freed, and still reach the
// survivor.
TEST_F(TimeManagerTest, ADestroyedFollowerIsNeverCalledAgain) {
    TimeManager& time = Time();
    Listener& doomed = MakeListener();
    Listener& survivor = MakeListener();
    time.RegisterItem(Timelines::Enemy, doomed, false);
    time.RegisterItem(Timelines::Enemy, survivor, false);
    engine::DestroyImmediate(doomed.gameObject());
    time.SetTimeScale(Timelines::Enemy, 0.3f);  // its memory lives until the frame ends
    EXPECT_TRUE(doomed.heard.empty());
    EXPECT_EQ(survivor.heard, (std::vector<std::string>{"set 1 0.3"}));
    engine.RunFrame(0.25f);  // now it is freed
    time.SetTimeScale(Timelines::Enemy, 0.4f);
    EXPECT_EQ(survivor.heard, (std::vector<std::string>{"set 1 0.3", "set 1 0.4"}));
    // Three followers have been registered by now; the count of 2 shows that the dead entry has
    // gone.
    Listener& late = MakeListener();
    time.RegisterItem(Timelines::Enemy, late, false);
    EXPECT_EQ(time.FollowerCount(Timelines::Enemy), 2u) << "the dead entry is swept at the next registration";
}

// This reset clears stops but keeps scales, so Enemy runs again at 0.2. ResetTimelines differs: it
// sets the scales to 1 and the global flag to true.
TEST_F(TimeManagerTest, TheResetRestartsEveryTimelineButLeavesTheGlobalFlag) {
    TimeManager& time = Time();
    time.SetTimeScale(Timelines::Enemy, 0.2f);
    time.StopTime(Timelines::Enemy);
    time.StopTime(Timelines::Global);
    ResetHandler::ResetAll();  // the manager registered itself when it became active
    EXPECT_TRUE(time.canUnfreeze);
    EXPECT_TRUE(time.IsTimeActive(Timelines::Enemy));
    EXPECT_FLOAT_EQ(time.GetTimeScale(Timelines::Enemy), 0.2f);
    EXPECT_TRUE(time.IsTimeActive(Timelines::Global));
    EXPECT_FLOAT_EQ(time.GetTimeScale(Timelines::Global), 1);
    // StopTime on Global cleared the flag, and the reset does not set it, so Global is active here
    // while IsGlobalTimeActive says no.
    EXPECT_FALSE(time.IsGlobalTimeActive());
}

// There is no count of freezes: one UnFreezeTime ends any number of them, so code that freezes
// inside another freeze loses the outer one as well. Each freeze also unloads unused assets, even
// when time is already frozen.
TEST_F(TimeManagerTest, FreezesDoNotNest) {
    // The counter runs on across tests, so only the difference is compared.
    const int unloadsBefore = engine::Resources::UnloadUnusedAssetsCalls();
    TimeManager::FreezeTime();
    TimeManager::FreezeTime();
    EXPECT_FALSE(Time().IsTimeActive(Timelines::Global));
    EXPECT_FALSE(Time().IsGlobalTimeActive());
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCalls(), unloadsBefore + 2);
    TimeManager::UnFreezeTime();
    EXPECT_TRUE(Time().IsTimeActive(Timelines::Global));
    EXPECT_FLOAT_EQ(Time().GetTimeScale(Timelines::Global), 1);
}

TEST_F(TimeManagerTest, ATimeWaitRunsOnItsTimelinesClockFromTheFrameItIsAwaitedIn) {
    TimeManager& time = Time();
    time.SetTimeScale(Timelines::Enemy, 0.5f);
    bool done = false;
    // The inner lambda captures nothing and takes the flag as a parameter, because Runner destroys
    // the outer closure before the coroutine body runs.
    MakeRunner().make = [&done]() -> engine::Routine {
        return [](bool& flag) -> engine::Routine {
            co_await TimeWait(Timelines::Enemy, 1.0f);
            flag = true;
        }(done);
    };
    // 0.5 x 0.25 s a frame from the first frame on: 1 s of the timeline in 8 frames.
    EXPECT_EQ(FramesUntil(done), 8);
    // The wait is itself a follower of its timeline and has to leave it when it ends.
    EXPECT_EQ(time.FollowerCount(Timelines::Enemy), 0u);
}

TEST_F(TimeManagerTest, ATimeWaitStandsStillWhileItsTimelineIsStopped) {
    TimeManager& time = Time();
    bool done = false;
    MakeRunner().make = [&done]() -> engine::Routine {
        return [](bool& flag) -> engine::Routine {
            co_await TimeWait(Timelines::Enemy, 1.0f);
            flag = true;
        }(done);
    };
    engine.RunFrame(0.25f);  // 0.75 s left
    time.StopTime(Timelines::Enemy);
    // Twenty frames are 5 s, far beyond the 0.75 s left, so only the stop can hold the wait. The
    // three frames counted after the start are exactly that remainder.
    engine.RunFrames(20, 0.25f);
    EXPECT_FALSE(done);
    time.StartTime(Timelines::Enemy);
    EXPECT_EQ(FramesUntil(done), 3);
}

// StartRoutine runs the body up to its first real suspension. A wait of 0 does not suspend, so the
// flag is set without any frame.
TEST_F(TimeManagerTest, AZeroWaitEndsInTheStepThatAwaitsIt) {
    bool done = false;
    engine::GameObject::Create("host").AddComponent<Runner>().StartRoutine([](bool& flag) -> engine::Routine {
        co_await TimeWait(Timelines::Global, 0);
        flag = true;
    }(done));
    EXPECT_TRUE(done);
}

// The wait registers as soon as it is awaited. When its owner is destroyed it will never finish,
// so its cleanup must remove the entry.
TEST_F(TimeManagerTest, AnAbandonedWaitLeavesItsTimeline) {
    TimeManager& time = Time();
    Runner& runner = MakeRunner();
    runner.StartRoutine([]() -> engine::Routine { co_await TimeWait(Timelines::Bullet, 10); }());
    EXPECT_EQ(time.FollowerCount(Timelines::Bullet), 1u);
    engine::DestroyImmediate(runner.gameObject());
    engine.RunFrame(0.25f);
    EXPECT_EQ(time.FollowerCount(Timelines::Bullet), 0u);
}

// Progress is elapsed time divided by duration: with 0.6 s, the third frame reports 0.75 / 0.6 =
// 1.25, so callers that interpolate must clamp it themselves. A duration of 0 reports a single 1,
// even at scale 0, where no time would ever pass.
TEST_F(TimeManagerTest, ATimeRoutineReportsUnclampedProgressAndThenEnds) {
    struct Case {
        const char* name;
        float duration;
        float scale;
        std::vector<float> progress;
    };
    const Case cases[] = {
        {"one second at full speed", 1.0f, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {"the last report may pass 1", 0.6f, 1.0f, {0.25f / 0.6f, 0.5f / 0.6f, 0.75f / 0.6f}},
        {"a zero duration ends at once", 0.0f, 1.0f, {1.0f}},
        {"zero duration on a stopped timeline", 0.0f, 0.0f, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time().SetTimeScale(Timelines::QTEPart2, c.scale);
        std::vector<float> reported;
        int ends = 0;
        Runner& runner = MakeRunner();
        // The callbacks refer to locals of this row, so the runner is destroyed at the end of the
        // row, before they go out of scope.
        runner.make = [&] {
            return TimeRoutine(
                Timelines::QTEPart2, c.duration, [&](float p) { reported.push_back(p); }, [&] { ++ends; });
        };
        // Ten frames are more than any row needs, so a routine that kept reporting or ended twice
        // would be noticed.
        engine.RunFrames(10, 0.25f);
        ASSERT_EQ(reported.size(), c.progress.size());
        for (size_t i = 0; i < reported.size(); ++i) EXPECT_FLOAT_EQ(reported[i], c.progress[i]);
        EXPECT_EQ(ends, 1);
        engine::DestroyImmediate(runner.gameObject());
    }
}

TEST_F(TimeManagerTest, InvokeDelayedReadsItsTimelineEveryFrame) {
    int calls = 0;
    TimeManager::InvokeDelayed(
        Timelines::Enemy, [&] { ++calls; }, 0);
    TimeManager::InvokeDelayed(
        Timelines::Enemy, [&] { ++calls; }, -1);
    EXPECT_EQ(calls, 2) << "a delay of 0 or less runs before the call returns";

    bool done = false;
    Time().SetTimeScale(Timelines::Enemy, 0.5f);
    TimeManager::InvokeDelayed(
        Timelines::Enemy, [&] { done = true; }, 1.0f);
    // At 0.5 each frame adds 0.125 s, so four frames cover half of the delay. The ten stopped
    // frames add nothing, and four more finish it.
    engine.RunFrames(4, 0.25f);
    Time().StopTime(Timelines::Enemy);
    engine.RunFrames(10, 0.25f);
    EXPECT_FALSE(done);
    Time().StartTime(Timelines::Enemy);
    EXPECT_EQ(FramesUntil(done), 4);
}

TEST_F(TimeManagerTest, TheSmootherStartsAtEightMillisecondsAndApproachesASteadyFrameTime) {
    Vexmo::TimeSmoother& smoother = *Vexmo::TimeSmoother::Instance();
    EXPECT_NEAR(smoother.SmoothDeltaTime(), 0.008f, 1e-7f);
    engine.RunFrame(0.032f);
    // ((127 x 0.016 + 0.032) / 128 + 0.008) / 2
    EXPECT_NEAR(smoother.SmoothDeltaTime(), 0.0120625f, 1e-6f);
    EXPECT_FLOAT_EQ(smoother.DeltaTime(), 0.032f);
    // After 128 frames the old samples have left the average. The remaining 172 frames each halve
    // the distance to 0.02, which brings it well within the tolerance.
    engine.RunFrames(300, 0.02f);
    EXPECT_NEAR(smoother.SmoothDeltaTime(), 0.02f, 1e-6f);
}

}  // namespace
}  // namespace coretest
