/*
 * Checks the life of an animator around its updates: when the engine advances it, what switching
 * off, rebinding, copying or changing the controller does to its state, and how it copes with
 * behaviours that interfere from inside a callback. Controllers carry recording behaviours that
 * write to the shared journal, and the tests compare that journal with the expected order. Some
 * tests run whole engine frames, others call the animator's update directly to leave the rest of
 * the scene out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tests/engine/animation/animation_test_support.h"
#include "tests/engine/animation/weapon_controller.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using Notes = std::vector<std::string>;

// One looping state whose behaviour notes under `label`, after a behaviour `before` if given.
std::shared_ptr<AnimatorController> Single(const std::string& label,
                                           engine::BehaviourFactory before = nullptr) {
    auto controller = std::make_shared<AnimatorController>(label);
    engine::AnimatorState& state =
        controller->AddLayer("Base Layer")
            .AddState("Loop", std::make_shared<AnimationClip>("loop", 1.0f, engine::WrapMode::Loop));
    // Pushed ahead of the recorder, so it hears each callback first and the recorder shows whether
    // the callbacks after it still happen.
    if (before) state.behaviours.push_back(std::move(before));
    // Update notes are switched off, which leaves just enters and exits in the journal.
    state.AddStateMachineBehaviour<RecordingBehaviour>(label, false);
    return controller;
}

// Fails in the enter callback, to show that the exception stays inside the animator's update.
class Thrower : public engine::StateMachineBehaviour {
public:
    void OnAnimStateEnter(Animator&, const engine::AnimatorStateInfo&, int) override {
        throw std::runtime_error("behaviour failed");
    }
};

// Disables its own animator while that animator is still calling its behaviours.
class SwitchOff : public engine::StateMachineBehaviour {
public:
    void OnAnimStateEnter(Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.SetEnabled(false);
    }
};

// Resets the animator from inside the update that is entering the state.
class RebindOnEnter : public engine::StateMachineBehaviour {
public:
    void OnAnimStateEnter(Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.Rebind();
    }
};

// Tries to drop the controller, and with it the behaviours, while one of those behaviours is
// running.
class Reassign : public engine::StateMachineBehaviour {
public:
    void OnAnimStateEnter(Animator& animator, const engine::AnimatorStateInfo&, int) override {
        animator.SetRuntimeAnimatorController(nullptr);
    }
};

class AnimatorLifecycleTest : public ::testing::Test {
protected:
    // The journal is one static list for the whole test program, so notes of an earlier test would
    // otherwise show up here.
    void SetUp() override { Journal().clear(); }
    engine::Engine engine;
};

// Uses no fixture because it makes its own engines, one after another. An advance registered once
// more by each engine or animator would add up: two of them would bring the 1 s clip to 0.2 after
// a single frame of 0.1 s.
TEST(AnimatorPass, EveryEngineGetsItsOwnPass) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("engine " + std::to_string(run));
        engine::Engine engine;
        auto& first = GameObject::Create("a").AddComponent<Animator>();
        auto& second = GameObject::Create("b").AddComponent<Animator>();
        first.SetRuntimeAnimatorController(Single("a"));
        second.SetRuntimeAnimatorController(Single("b"));
        engine.RunFrame(0.1f);
        // Advanced once per frame each: one pass, not one per animator or per engine so far.
        EXPECT_NEAR(first.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1, 1e-6);
        EXPECT_NEAR(second.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1, 1e-6);
    }
}

// The object created first gets its animator last. The order in the journal therefore tells
// component construction apart from object creation.
TEST_F(AnimatorLifecycleTest, AnimatorsAdvanceInTheOrderTheyWereConstructed) {
    GameObject& older = GameObject::Create("older");
    GameObject& newer = GameObject::Create("newer");
    newer.AddComponent<Animator>().SetRuntimeAnimatorController(Single("newer"));
    older.AddComponent<Animator>().SetRuntimeAnimatorController(Single("older"));
    engine.RunFrame(0.1f);
    EXPECT_EQ(Journal(), (Notes{"newer.Enter 0.00", "older.Enter 0.00"}));
}

TEST_F(AnimatorLifecycleTest, AnAnimatorMadeDuringUpdateAdvancesInThatFrame) {
    Animator* made = nullptr;
    auto& driver = GameObject::Create("driver").AddComponent<FrameDriver>();
    driver.logFrames = false;
    driver.onUpdate = [&](int frame) {
        // The animator is made once, in the second of the two frames run below.
        if (frame != 2) return;
        made = &GameObject::Create("late").AddComponent<Animator>();
        made->SetRuntimeAnimatorController(Single("late"));
    };
    engine.RunFrames(2, 0.1f);
    // Asserted because the pointer is read below; it stays null if the hook never reached frame 2.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Journal(), Notes{"late.Enter 0.00"});
    // Entered at 0 and already at 0.1: animators advance after the frame updates, so the new one
    // still gets this frame's 0.1 s.
    EXPECT_NEAR(made->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1, 1e-6);
}

TEST_F(AnimatorLifecycleTest, SwitchingOffDropsTheStateAndSwitchingOnStartsAfresh) {
    struct Case {
        // One function for both directions, so the same steps run for the component switch and for
        // the object switch.
        const char* name;
        std::function<void(Animator&, bool)> turn;
    };
    const Case cases[] = {
        {"disabling the component", [](Animator& a, bool on) { a.SetEnabled(on); }},
        {"deactivating the object", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& animator = GameObject::Create("gun").AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(WeaponController());
        engine.RunFrame(0.1f);
        // Moves the parameter off its default of 5, so the reset is visible when the animator
        // comes back.
        animator.SetInteger("AmmoLeft", 2);
        animator.SetTrigger("Shoot");
        engine.RunFrame(0.1f);
        // The weapon has to be away from Idle here, or finding it in Idle later would prove
        // nothing.
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shoot"));

        c.turn(animator, false);
        EXPECT_FALSE(animator.isInitialized());
        {
            // Limited to this block, so the log is captured only around the call that has to warn.
            QuietLog log;
            animator.SetTrigger("Reload");
            EXPECT_TRUE(log.Contains("Animator.SetTrigger: Animator is not playing an AnimatorController"));
        }
        // A hash of 0 stands for no state at all.
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
        Journal().clear();
        engine.RunFrames(3, 0.1f);
        EXPECT_TRUE(Journal().empty()) << "a switched-off animator does not advance";

        c.turn(animator, true);
        EXPECT_TRUE(animator.isInitialized());
        // The start state can be read at once, before another frame has run.
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        // The 2 written before the switch-off is gone: parameters start from their defaults again,
        // just as the state does.
        EXPECT_EQ(animator.GetInteger("AmmoLeft"), 5);
        engine.RunFrame(0.1f);
        EXPECT_EQ(Journal(), (Notes{"Machine.Enter", "Idle.Enter 0.00", "Idle.Update 0.10"}));
        ::engine::DestroyImmediate(animator.gameObject());
        Journal().clear();
    }
}

TEST_F(AnimatorLifecycleTest, EachAnimatorOwnsItsBehavioursForAsLongAsItsController) {
    const auto controller = WeaponController();
    auto& first = GameObject::Create("first").AddComponent<Animator>();
    auto& second = GameObject::Create("second").AddComponent<Animator>();
    first.SetRuntimeAnimatorController(controller);
    second.SetRuntimeAnimatorController(controller);
    // The pointers are compared by address further down, so equal lists mean the very same
    // instances and not merely equal labels.
    const std::vector<RecordingBehaviour*> mine = first.GetBehaviours<RecordingBehaviour>();
    const std::vector<RecordingBehaviour*> theirs = second.GetBehaviours<RecordingBehaviour>();
    // One recorder for each of the four weapon states, in the order of the states. Behaviours of
    // other types are left out by the type asked for.
    ASSERT_EQ(mine.size(), 4u);
    ASSERT_EQ(theirs.size(), 4u);
    for (size_t i = 0; i < mine.size(); ++i) EXPECT_NE(mine[i], theirs[i]);
    EXPECT_EQ(mine[0]->label, "Idle");
    EXPECT_EQ(mine[3]->label, "Reload");
    EXPECT_NE(first.GetBehaviour<InvokeOnEnter>(), nullptr);

    first.Rebind();
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(first.GetBehaviours<RecordingBehaviour>(), mine)
        << "rebinding and disabling keep the instances";
    // Giving up the controller ends the life of its behaviours, so the pointers collected above
    // must not be followed from here on.
    first.SetRuntimeAnimatorController(nullptr);
    EXPECT_TRUE(first.GetBehaviours<RecordingBehaviour>().empty());
    EXPECT_FALSE(first.isInitialized());
}

TEST_F(AnimatorLifecycleTest, AThrowingBehaviourIsLoggedAndTheUpdateGoesOn) {
    // The thrower runs ahead of the recorder on the same state, so a recorder note proves that the
    // callbacks went on after the exception.
    auto controller = Single("loop", [] { return std::make_unique<Thrower>(); });
    auto& animator = GameObject::Create("a").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    QuietLog log;
    engine.RunFrame(0.1f);
    EXPECT_TRUE(log.Contains("OnAnimStateEnter: behaviour failed"));
    EXPECT_EQ(Journal(), Notes{"loop.Enter 0.00"});
    // The clock moved as well: the failed callback did not cost the state its 0.1 s.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1, 1e-6);
}

TEST_F(AnimatorLifecycleTest, ACallbackThatSwitchesOffOrRebindsEndsTheUpdate) {
    struct Case {
        const char* name;
        engine::BehaviourFactory first;
        // Disabling leaves the animator without a state; rebinding leaves it ready to start again.
        bool initializedAfter;
    };
    const Case cases[] = {
        {"disabling the animator", [] { return std::make_unique<SwitchOff>(); }, false},
        {"rebinding it", [] { return std::make_unique<RebindOnEnter>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& animator = GameObject::Create("a").AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(Single("loop", c.first));
        Journal().clear();
        // Called directly, so that the animator left over from the previous case is not advanced
        // and cannot write to the journal.
        animator.Update(0.1f);
        EXPECT_TRUE(Journal().empty()) << "the behaviours after it hear nothing";
        EXPECT_EQ(animator.isInitialized(), c.initializedAfter);
        // The 0.1 s is not applied to the state, neither to the dropped one nor to the one set up
        // by the rebind.
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    }
}

TEST_F(AnimatorLifecycleTest, TheControllerCannotChangeInsideTheUpdate) {
    auto& animator = GameObject::Create("a").AddComponent<Animator>();
    // The recorder sits behind the reassigning behaviour. Its note below shows that the refused
    // change left the list of behaviours intact.
    animator.SetRuntimeAnimatorController(Single("loop", [] { return std::make_unique<Reassign>(); }));
    QuietLog log;
    animator.Update(0.1f);
    EXPECT_TRUE(log.Contains("the controller cannot change inside the animator's own update"));
    EXPECT_EQ(Journal(), Notes{"loop.Enter 0.00"});
}

TEST_F(AnimatorLifecycleTest, ALayersBehavioursHearEveryStateBeforeTheStatesOwn) {
    auto controller = Single("state");
    // Added after the state's own recorder, yet heard before it: the order comes from the level,
    // not from the order of adding. Only the layer's recorder notes the machine enter.
    controller->layers()[0].AddStateMachineBehaviour<RecordingBehaviour>("layer", false);
    auto& animator = GameObject::Create("a").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animator.Update(0.1f);
    EXPECT_EQ(Journal(), (Notes{"layer.MachineEnter", "layer.Enter 0.00", "state.Enter 0.00"}));
}

TEST_F(AnimatorLifecycleTest, ACopyPlaysTheSameControllerWithBehavioursOfItsOwn) {
    GameObject& original = GameObject::Create("gun");
    auto& animator = original.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(WeaponController());
    // A speed other than 1 shows that the copy takes over the setting.
    animator.SetSpeed(0.5f);
    engine.RunFrame(0.1f);
    // Made after the original has played one frame, so the two clocks differ from here on.
    GameObject& copy = ::engine::Instantiate(original);
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->runtimeAnimatorController(), animator.runtimeAnimatorController());
    EXPECT_FLOAT_EQ(copied->speed(), 0.5f);
    EXPECT_NE(copied->GetBehaviour<RecordingBehaviour>(), animator.GetBehaviour<RecordingBehaviour>());
    engine.RunFrame(0.2f);
    // The copy starts at 0 and gets 0.2 s x 0.5 = 0.1. The original adds that to its earlier 0.1 s
    // x 0.5 and stands at 0.15.
    EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1, 1e-6);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15, 1e-6);
}

}  // namespace
}  // namespace animtest
