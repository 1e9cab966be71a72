/*
 * Drives the routine host through simulated frames and checks when each launched routine takes its
 * steps and when its end action runs. Nearly all the tests use frames of 0.25 s, so a duration
 * turns into an exact number of frames: one second is four. Launching usually runs the first step
 * inside the call, and later steps need engine frames. The fixture registers the popup template
 * and runs one frame first, because the popup state takes part in waiting for animations. Objects
 * are destroyed midway to show which end actions are then withheld.
 */
#include "game/core/routine_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/routine_with_data.h"
#include "game/ui/popup_helper.h"
#include "tests/core/core_test_support.h"

namespace coretest {
namespace {

using engine::Color;
using engine::GameObject;

// Compares channel by channel with a small tolerance, because interpolated floats need not match
// bit for bit.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Carries no behaviour; it only gives RoutineWithData a live component as its owner.
class Host final : public engine::Component {};

class RoutineManagerTest : public CoreTest {
protected:
    RoutineManagerTest() {
        engine::Resources::RegisterTemplate("PopupHelper",
                                            [](GameObject& root) { root.AddComponent<PopupHelper>(); });
        engine.RunFrame(0.25f);  // frame delta 0.25 s from here on, also for first steps run outside a frame
    }
    // Counts its steps; one step a frame.
    static engine::Routine Counter(int& steps) {
        // Never finishes by itself, so only a stop ends the counting. The count rises before the
        // wait, which makes the step run by the launch visible at once. The routine keeps a
        // reference to the caller's counter, which must outlive it.
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(RoutineManagerTest, TheHostIsOneObjectUnderTheAnchor) {
    RoutineManager& host = RoutineManager::Instance();
    // Two calls must give the same address, so asking again does not make a second host.
    EXPECT_EQ(&RoutineManager::Instance(), &host);
    EXPECT_EQ(host.gameObject().name(), "RoutineManager");
    EXPECT_EQ(host.transform().parent(), &PersistentAnchor::Get());
}

TEST_F(RoutineManagerTest, LaunchSafeActsTheFirstFrameItsConditionHolds) {
    int calls = 0;
    RoutineManager::LaunchSafe([] { return true; }, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "a condition that holds runs the action inside the call";

    // The condition is false at launch and in the frames run with 0, 1 and 2. The frame run with 3
    // acts and raises calls to 2; the one run with 4 must not act again, although the condition
    // still holds.
    int frames = 0;
    RoutineManager::LaunchSafe([&] { return frames >= 3; }, [&] { ++calls; });
    for (; frames < 5; ++frames) engine.RunFrame(0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(RoutineManagerTest, RunDelayedWaitsEngineSecondsAndAllowsNoAction) {
    int calls = 0;
    // Three frames reach 0.75 s and the fourth reaches 1 s. The sums are exact because 0.25 has an
    // exact binary form.
    RoutineManager::RunDelayed(1.0f, [&] { ++calls; });
    // Its time is up during the first three frames, so an empty action that was called regardless
    // would show there.
    RoutineManager::RunDelayed(0.5f, nullptr);
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(calls, 0);
    engine.RunFrame(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineManagerTest, ASpriteFadeShowsTheStartThenStepsThenExactlyTheTarget) {
    auto& sprite = GameObject::Create("sprite").AddComponent<engine::SpriteRenderer>();
    const Color start(0, 0, 0, 1);
    const Color target(1, 0.5f, 0.25f, 0);
    sprite.color = start;
    int ends = 0;
    RoutineManager::SpriteColorTo(sprite, target, 1.0f, [&] { ++ends; });
    ExpectColor(sprite.color, start);
    // At t = 0.25 the colour is (0.25, 0.125, 0.0625, 0.75): each channel moves a quarter of the
    // way from start to target.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        engine.RunFrame(0.25f);
        ExpectColor(sprite.color, Color::Lerp(start, target, t));
    }
    EXPECT_EQ(ends, 0);
    // The fourth frame completes the second: the target is set and the end action runs in the same
    // frame. The two extra frames show that it runs only once.
    engine.RunFrame(0.25f);
    ExpectColor(sprite.color, target);
    EXPECT_EQ(ends, 1);
    engine.RunFrames(2, 0.25f);
    EXPECT_EQ(ends, 1);
}

TEST_F(RoutineManagerTest, AColourFadeOnAGoneRendererEndsWithoutItsEndAction) {
    auto& mesh = GameObject::Create("mesh").AddComponent<engine::MeshRenderer>();
    mesh.SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    mesh.material()->SetColor(Color(1, 1, 1, 1));
    int ends = 0;
    RoutineManager::ColorTo(mesh, Color(0, 0, 0, 0), 1.0f, [&] { ++ends; });
    engine.RunFrame(0.25f);
    // One frame covers a quarter of the fade, so each channel falls from 1 to 0.75.
    ExpectColor(mesh.material()->color(), Color(0.75f, 0.75f, 0.75f, 0.75f));
    engine::DestroyImmediate(mesh.gameObject());
    // Six frames are 1.5 s, longer than what was left of the fade, so a surviving end action would
    // have fired by now.
    engine.RunFrames(6, 0.25f);
    EXPECT_EQ(ends, 0);

    auto& gone = GameObject::Create("gone").AddComponent<engine::SpriteRenderer>();
    engine::DestroyImmediate(gone.gameObject());
    // With the renderer gone before the fade begins, the routine is already done on return; no
    // frame is needed and the end action is skipped.
    const engine::Routine ended = RoutineManager::SpriteColorTo(gone, Color(), 1.0f, [&] { ++ends; });
    EXPECT_TRUE(ended.IsDone());
    EXPECT_EQ(ends, 0);
}

TEST_F(RoutineManagerTest, ALerpOfZeroSecondsPassesTheEndColourOnItsSecondStep) {
    std::vector<Color> passed;
    int ends = 0;
    // Even with no duration the start colour is passed first, inside the call. The end colour and
    // the end action follow in the next frame, so callers see two colours and not one.
    RoutineManager::LerpColorTo(
        Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0, [&] { ++ends; }, [&](Color c) { passed.push_back(c); });
    ASSERT_EQ(passed.size(), 1u);
    ExpectColor(passed[0], Color(0, 0, 0, 0));
    engine.RunFrame(0.25f);
    ASSERT_EQ(passed.size(), 2u);
    ExpectColor(passed[1], Color(1, 1, 1, 1));
    EXPECT_EQ(ends, 1);
}

TEST_F(RoutineManagerTest, LaunchingTheSameRoutineTwiceLeavesOneRunningCopy) {
    int steps = 0;
    const engine::Routine routine = Counter(steps);
    RoutineManager::LaunchRoutine(routine);
    EXPECT_EQ(steps, 1) << "the first step runs inside the launch";
    // Handing over the same routine continues it instead of starting it afresh, hence 2 and not 1.
    // From there three frames give 5; two running copies would give 8.
    RoutineManager::LaunchRoutine(routine);
    EXPECT_EQ(steps, 2) << "the relaunch goes on from the step it reached";
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(steps, 5) << "one step a frame, not two";

    RoutineManager::Instance().StopC(engine::Routine());  // none: nothing happens
    RoutineManager::Instance().StopC(routine);
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(steps, 5);
}

TEST_F(RoutineManagerTest, TheEndEventFiresAfterTheRoutineOnlyWhileItsTargetLives) {
    struct Case {
        const char* name;
        float delay;  // < 0: the overload without delay
        bool killTarget;
        int stepsAtLaunch;
        int fires;
    };
    // The middle case destroys the target after the launch: the routine still takes both steps and
    // only the event is lost. With the 0.5 s delay nothing has run when the launch returns.
    const Case cases[] = {
        {"no delay, live target", -1, false, 1, 1},
        {"no delay, target destroyed", -1, true, 1, 0},
        {"a delay holds the first step back", 0.5f, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = GameObject::Create("target");
        int fires = 0;
        EventExtensions::EventDelegate<> onEnd;
        // Ties the listener to the target object, so its destruction silences the listener
        // although the delegate still lists it.
        onEnd.Add(target, [&] { ++fires; });
        int steps = 0;
        // The counter is a parameter and not a capture: a coroutine keeps its parameters in its
        // own frame, while captures live in the lambda object.
        const auto twoFrames = [](int& counter) -> engine::Routine {
            ++counter;
            co_await engine::NextFrame{};
            ++counter;
            co_await engine::NextFrame{};
        };
        if (c.delay < 0) {
            RoutineManager::LaunchRoutine(twoFrames(steps), &target, onEnd);
        } else {
            RoutineManager::LaunchRoutine(twoFrames(steps), c.delay, &target, onEnd);
        }
        EXPECT_EQ(steps, c.stepsAtLaunch);
        if (c.killTarget) engine::DestroyImmediate(target);
        // Six frames are enough for the delay of two frames and both steps of the routine.
        engine.RunFrames(6, 0.25f);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(fires, c.fires);
        if (!c.killTarget) engine::DestroyImmediate(target);
    }
}

TEST_F(RoutineManagerTest, WaitForAnimEndWaitsForBothCountersAndTheOpenPopup) {
    int calls = 0;
    Global::SetAnimationCounter(1);
    PopupHelper::SetPopupAnimationCounter(1);
    // Holds the third condition back on its own, so the two counters can reach 0 without the
    // action running.
    PopupHelper::Instance()->activePopup = GameObject::Create("popup");
    RoutineManager::WaitForAnimEnd([&] { ++calls; });
    Global::SetAnimationCounter(0);
    engine.RunFrame(0.25f);
    PopupHelper::SetPopupAnimationCounter(0);
    engine.RunFrame(0.25f);
    EXPECT_EQ(calls, 0) << "a popup is still open";
    // Only the reference is cleared and the popup object is not destroyed; that is enough for it
    // to count as closed.
    PopupHelper::Instance()->activePopup.Reset();
    engine.RunFrame(0.25f);
    EXPECT_EQ(calls, 1);

    RoutineManager::WaitForAnimEnd([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "nothing animating: at once";
}

TEST_F(RoutineManagerTest, RoutineWithDataStepsItsTargetEveryFrameAndKeepsTheLastObject) {
    Host& owner = GameObject::Create("owner").AddComponent<Host>();
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    int steps = 0;
    const auto target = [](int& counter, GameObject& a, GameObject& b) -> engine::Routine {
        ++counter;
        co_yield a;
        ++counter;
        // Honouring this would take 20 frames at 0.25 s. The third step coming in the very next
        // frame shows that the wait is treated as a plain one-frame pause.
        co_await engine::WaitSeconds(5);  // not honoured
        ++counter;
        co_yield b;
    };
    // Construction already runs the first step, so the first object is available before a frame
    // has passed. The yielded wait then clears the result, and the second object sets it again.
    RoutineWithData load(owner, target(steps, first, second));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(load.result().Get(), &first);
    engine.RunFrame(0.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(load.result()) << "a wait is not an engine object";
    engine.RunFrame(0.25f);
    EXPECT_EQ(steps, 3);
    // This frame only runs the target to its end. It yields nothing new, so the second object
    // stays as the result.
    engine.RunFrame(0.25f);
    EXPECT_TRUE(load.routine.IsDone());
    EXPECT_EQ(load.result().Get(), &second);
}

TEST_F(RoutineManagerTest, ThePopupCounterFallsBackToZeroFourSecondsAfterItsLastChange) {
    (void)PopupHelper::Instance();
    PopupHelper::SetPopupAnimationCounter(3);
    // Fifteen frames are 3.75 s, so the counter still holds; the sixteenth reaches 4 s and clears
    // it.
    engine.RunFrames(15, 0.25f);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 3);
    engine.RunFrame(0.25f);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    // A decrease at 0 stays at 0, so the counter does not turn negative.
    PopupHelper::DecreaseAnimationCounter();
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
}

}  // namespace
}  // namespace coretest
