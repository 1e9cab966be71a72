/*
 * Checks when a state machine leaves a state and how it moves to the next: conditions, exit times,
 * durations, offsets, speed and cross-fades. A shared machine of two states has one transition
 * that a test shapes first; the fixture then assigns the controller to a new animator, and the
 * test sets parameters and steps the animator by hand with fixed times. Results are read from the
 * state info and from the journal, where the order of enter and exit notes tells a blend from an
 * immediate change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/engine/animation/animation_test_support.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::AnimatorStateTransition;
using engine::GameObject;
using Notes = std::vector<std::string>;

// Two states, A (looping, 0.4 s) and B (looping, 1 s), joined by one transition A -> B that each
// test shapes; parameters "Go" (bool), "Shot" (trigger), "Count" (int) and "Level" (float).
struct TwoStates {
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("TwoStates");
    // These three point into the controller's contents, so they are good only while the controller
    // is alive.
    engine::AnimatorState* a = nullptr;
    engine::AnimatorState* b = nullptr;
    AnimatorStateTransition* transition = nullptr;

    // The new transition has neither a condition nor an exit time, and a controller in that form
    // is refused. A test has to give it one of the two before assigning the controller.
    TwoStates() {
        controller->AddParameter("Go", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Shot", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Count", AnimatorControllerParameterType::Int);
        controller->AddParameter("Level", AnimatorControllerParameterType::Float);
        engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
        a = &layer.AddState("A", std::make_shared<AnimationClip>("a", 0.4f, engine::WrapMode::Loop));
        b = &layer.AddState("B", std::make_shared<AnimationClip>("b", 1.0f, engine::WrapMode::Loop));
        // The pointer to A is used after B was added, so this relies on adding a state leaving the
        // earlier ones where they are.
        a->AddStateMachineBehaviour<RecordingBehaviour>("A", false);
        b->AddStateMachineBehaviour<RecordingBehaviour>("B", false);
        transition = &a->AddTransition("B");
    }
};

class AnimatorTransitionTest : public ::testing::Test {
protected:
    // The journal is shared by the whole test program and would still hold notes of earlier tests.
    void SetUp() override { Journal().clear(); }

    // Assigning checks the controller's contents, so the machine has to be fully shaped before
    // this call. Parameters belong to the animator and are set on the result.
    Animator& Make(const TwoStates& machine) {
        Animator& animator = GameObject::Create("animated").AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(machine.controller);
        return animator;
    }

    engine::Engine engine;
};

TEST_F(AnimatorTransitionTest, ADurationBlendsFromEnterOfTheDestinationToExitOfTheSource) {
    struct Case {
        const char* name;
        bool fixed;
        // Seconds when fixed, otherwise a fraction of the source's playing time. Half of 0.4 s is
        // 0.2 s, or two updates; at double speed the source lasts 0.2 s, so half is 0.1 s, or one
        // update. A duration of 0.35 s runs out within the fourth update.
        float duration;
        float sourceSpeed;
        int updatesInTransition;  // updates of 0.1 s, from the one that starts it to the one that ends it
    };
    const Case cases[] = {
        {"0.2 s fixed", true, 0.2f, 1, 2},
        {"half of the source's 0.4 s", false, 0.5f, 1, 2},
        {"half of the source at double speed is 0.1 s", false, 0.5f, 2, 1},
        {"0.35 s ends inside the fourth update", true, 0.35f, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoStates machine;
        machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Go");
        machine.transition->hasFixedDuration = c.fixed;
        machine.transition->duration = c.duration;
        machine.a->speed = c.sourceSpeed;
        Animator& animator = Make(machine);
        // Brings A in first, so that its enter note is cleared away with the journal below.
        animator.Update(0.1f);
        animator.SetBool("Go", true);
        Journal().clear();
        animator.Update(0.1f);
        // The destination enters in the update that starts the blend, before the source has left.
        EXPECT_EQ(Journal().front(), "B.Enter 0.00");
        // The update above already counts, since it both starts the transition and moves it on by
        // 0.1 s. For the one-update case the loop below is never entered.
        int updates = 1;
        // While blending, the source stays the current state and the destination is the next one.
        // The limit of 10 keeps a transition that never ends from hanging the test.
        while (animator.IsInTransition(0) && updates < 10) {
            EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("A"));
            EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("B"));
            animator.Update(0.1f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesInTransition);
        // Only the first six characters are compared, because the exit time that follows differs
        // from case to case.
        EXPECT_EQ(Journal().back().substr(0, 6), "A.Exit");
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
        // Once the destination has become the current state there is no next one, reported as a
        // hash of 0.
        EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).fullPathHash, 0);
        // The destination played all along: 0.1 s per update.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1 * updates, 1e-5);
    }
}

TEST_F(AnimatorTransitionTest, ConditionsTestEachKindOfParameter) {
    struct Case {
        const char* name;
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // These build setters that carry their value with them, because the animator they act on is
    // made only inside the loop.
    const auto go = [](bool v) { return [v](Animator& a) { a.SetBool("Go", v); }; };
    const auto count = [](int v) { return [v](Animator& a) { a.SetInteger("Count", v); }; };
    const auto level = [](float v) { return [v](Animator& a) { a.SetFloat("Level", v); }; };
    // The comparisons are strict: 2 is not greater than 2, and 0.5 is not less than 0.5. The
    // limits 0.5 and 0.25 are exact in binary, so the float cases at the limit do not depend on
    // rounding.
    const Case cases[] = {
        {"If on a true bool", AnimatorConditionMode::If, "Go", 0, go(true), true},
        {"If on a false bool", AnimatorConditionMode::If, "Go", 0, go(false), false},
        {"IfNot on a false bool", AnimatorConditionMode::IfNot, "Go", 0, go(false), true},
        {"If on a set trigger", AnimatorConditionMode::If, "Shot", 0,
         [](Animator& a) { a.SetTrigger("Shot"); }, true},
        {"int 3 Greater 2", AnimatorConditionMode::Greater, "Count", 2, count(3), true},
        {"int 2 Greater 2", AnimatorConditionMode::Greater, "Count", 2, count(2), false},
        {"int 1 Less 2", AnimatorConditionMode::Less, "Count", 2, count(1), true},
        {"int 0 Equals 0", AnimatorConditionMode::Equals, "Count", 0, count(0), true},
        {"int 2 NotEqual 2", AnimatorConditionMode::NotEqual, "Count", 2, count(2), false},
        {"float 0.6 Greater 0.5", AnimatorConditionMode::Greater, "Level", 0.5f, level(0.6f), true},
        {"float 0.5 Less 0.5", AnimatorConditionMode::Less, "Level", 0.5f, level(0.5f), false},
        {"float 0.25 Equals 0.25", AnimatorConditionMode::Equals, "Level", 0.25f, level(0.25f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoStates machine;
        machine.transition->AddCondition(c.mode, c.threshold, c.parameter);
        Animator& animator = Make(machine);
        c.set(animator);
        animator.Update(0.1f);
        // No duration is set, so a transition that is taken is complete after this single update.
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("B"), c.taken);
        EXPECT_FALSE(animator.IsTriggerPending("Shot")) << "a taken trigger is consumed";
    }
}

TEST_F(AnimatorTransitionTest, AllConditionsMustHold) {
    TwoStates machine;
    machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Shot")
        .AddCondition(AnimatorConditionMode::Greater, 0, "Count");
    Animator& animator = Make(machine);
    animator.SetTrigger("Shot");
    // The trigger is set but Count is still 0, which is not greater than 0, so one of the two
    // conditions fails.
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(animator.IsTriggerPending("Shot")) << "a transition not taken leaves its trigger set";
    animator.SetInteger("Count", 1);
    // The trigger is not set again: the one still pending from before joins with the new count.
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FALSE(animator.IsTriggerPending("Shot"));
}

TEST_F(AnimatorTransitionTest, ExitTimesBelowOneRecurEveryPassAndFromOneUpHoldOnce) {
    struct Case {
        const char* name;
        // Below 1 the point comes back in each pass. Set at 1.25, an exit time of 0.5 next falls
        // at 1.5; set at 1.75 that point has gone by and A leaves at once. An exit time of 1.5 is
        // a single point that stays satisfied afterwards, so setting Go at 2.25 also leaves at
        // once.
        float exitTime;
        float goAt;    // A's normalised time when "Go" is set
        float leftAt;  // A's normalised time when it exits
    };
    const Case cases[] = {
        {"0.5 waits for the fraction in this pass", 0.5f, 0.25f, 0.5f},
        {"0.5 goes at once when this pass is past it", 0.5f, 1.75f, 1.75f},
        {"0.5 set early in the next pass waits for it", 0.5f, 1.25f, 1.5f},
        {"1.5 waits for its point", 1.5f, 0.25f, 1.5f},
        {"1.5 goes at once after it", 1.5f, 2.25f, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoStates machine;
        machine.transition->hasExitTime = true;
        machine.transition->exitTime = c.exitTime;
        machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Go");
        Animator& animator = Make(machine);
        // A is 0.4 s long: steps of 0.05 s are an eighth of a pass.
        const int stepsBeforeGo = static_cast<int>(c.goAt * 8 + 0.5f);
        for (int i = 0; i < stepsBeforeGo; ++i) animator.Update(0.05f);
        animator.SetBool("Go", true);
        Journal().clear();
        // The longest wait is from 0.25 to 1.5, ten steps, so 20 is ample and still ends the loop
        // if A is never left.
        for (int i = 0; i < 20 && animator.GetCurrentAnimatorStateInfo(0).IsName("A"); ++i)
            animator.Update(0.05f);
        // Without a duration the source exits before the destination enters, the reverse of the
        // order in a blend.
        EXPECT_EQ(Journal(), (Notes{"A.Exit " + Fixed2(c.leftAt), "B.Enter 0.00"}));
    }
}

TEST_F(AnimatorTransitionTest, AnExitPointInsideAnUpdateHandsTheRestToTheDestination) {
    TwoStates machine;
    // An exit time is enough for a transition to be accepted and taken; no condition is added
    // here.
    machine.transition->hasExitTime = true;
    machine.transition->exitTime = 1;
    // Counted in the destination's normalised time, so B begins a quarter of the way into its 1 s
    // clip.
    machine.transition->offset = 0.25f;
    Animator& animator = Make(machine);
    animator.Update(0.3f);
    animator.Update(0.3f);  // A ends 0.1 s into this update; B starts at 0.25 and plays 0.2 s
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45, 1e-5);
}

TEST_F(AnimatorTransitionTest, TheSpeedParameterMultipliesTheStateSpeed) {
    TwoStates machine;
    // Go is never set in this test. The condition makes the transition acceptable while keeping
    // the machine in A.
    machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Go");
    machine.controller->AddParameter("TimeScale", AnimatorControllerParameterType::Float).defaultFloat = 1;
    machine.a->speed = 2;
    machine.a->speedParameter = "TimeScale";
    Animator& animator = Make(machine);
    animator.SetFloat("TimeScale", 0.25f);
    animator.Update(0.4f);  // 0.4 s x 2 x 0.25 = 0.2 s of A's 0.4 s
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-6);
    // The reported length follows the effective rate: 0.4 s / (2 x 0.25) = 0.8 s.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).length, 0.8, 1e-6);
    animator.SetFloat("TimeScale", 0);
    // A rate of 0 holds the state where it is, however long the update.
    animator.Update(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-6);
}

TEST_F(AnimatorTransitionTest, ACrossFadeOfZeroRestartsThePlayingState) {
    TwoStates machine;
    // Go stays false, so the changes of state below come from the cross-fades alone.
    machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Go");
    Animator& animator = Make(machine);
    animator.Update(0.3f);
    Journal().clear();
    animator.CrossFade("A", 0, 0, 0);
    animator.Update(0.1f);
    // A had played 0.3 s of its 0.4 s, hence 0.75 at the exit. Entering the same state again
    // starts a new pass, and 0.1 s of it gives 0.25.
    EXPECT_EQ(Journal(), (Notes{"A.Exit 0.75", "A.Enter 0.00"}));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25, 1e-6);

    // A real cross-fade is a transition over a fraction of the playing state's length.
    Journal().clear();
    // Half of A's 0.4 s is 0.2 s, so the fade takes two updates. A plays on while it fades, from
    // 0.25 to 0.75, which is the time noted at its exit.
    animator.CrossFade("B", 0.5f, 0);
    animator.Update(0.1f);
    EXPECT_TRUE(animator.IsInTransition(0));
    animator.Update(0.1f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(Journal(), (Notes{"B.Enter 0.00", "A.Exit 0.75"}));
}

TEST_F(AnimatorTransitionTest, TransitionsBlendTheCurvesOfBothStates) {
    TwoStates machine;
    auto left = std::make_shared<AnimationClip>("left", 1.0f, engine::WrapMode::Loop);
    left->SetCurve("", engine::TransformProperty::LocalPositionX, engine::AnimationCurve::Constant(0, 1, 0));
    auto right = std::make_shared<AnimationClip>("right", 1.0f, engine::WrapMode::Loop);
    right->SetCurve("", engine::TransformProperty::LocalPositionX,
                    engine::AnimationCurve::Constant(0, 1, 10));
    // Replaces the clips before the controller is assigned. A now lasts 1 s, so the duration of
    // 0.2 below means 0.2 s whether it is read as seconds or as a fraction of the source.
    machine.a->motion = left;
    machine.b->motion = right;
    machine.transition->AddCondition(AnimatorConditionMode::If, 0, "Go");
    machine.transition->duration = 0.2f;
    Animator& animator = Make(machine);
    animator.Update(0.1f);
    EXPECT_FLOAT_EQ(animator.transform().localPosition().x, 0);
    animator.SetBool("Go", true);
    animator.Update(0.1f);  // halfway
    // Curves are blended with the weight reached at the end of the update: 0.5 x 0 + 0.5 x 10 = 5.
    EXPECT_NEAR(animator.transform().localPosition().x, 5, 1e-4);
    // Completes the 0.2 s, after which B's value stands alone.
    animator.Update(0.1f);
    EXPECT_NEAR(animator.transform().localPosition().x, 10, 1e-4);
}

}  // namespace
}  // namespace animtest
