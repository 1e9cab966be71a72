/*
 * Checks how an animator takes on a controller and what it does with the controller's contents: a
 * content mistake is refused with an exception, a parameter mistake only logs a warning, clips are
 * listed without repeats and layers blend by weight. Each test builds a controller, either the
 * shared weapon one or a small one made in place, and assigns it to an animator on a new object.
 * The mistake tests are tables that pair an edit or a call with the text it has to produce. The
 * hash constants are checked while compiling, before a test runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/animation/animation_test_support.h"
#include "tests/engine/animation/weapon_controller.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::GameObject;

// FNV-1a reference values: the empty text is the offset basis.
static_assert(engine::StringToHash("") == static_cast<int>(0x811c9dc5u));
// One round of the hash: the basis xor 0x61, times the prime 0x01000193, keeps the low 32 bits as
// 0xe40c292c. The cast is there because the hash is an int and this value lies above the int
// range.
static_assert(engine::StringToHash("a") == static_cast<int>(0xe40c292cu));
// Six characters check that each round feeds the next.
static_assert(engine::StringToHash("foobar") == static_cast<int>(0xbf9cf968u));

class AnimatorControllerTest : public ::testing::Test {
protected:
    // Objects are created without naming an engine, so the fixture keeps one alive for the whole
    // test body.
    engine::Engine engine;
};

TEST_F(AnimatorControllerTest, ContentErrorsNameTheControllerLayerAndState) {
    using Edit = std::function<void(AnimatorController&)>;
    // The message is looked up as a part of the exception's text, so a case may quote just the
    // piece that identifies its mistake. The first case quotes controller, layer and state in
    // full.
    struct Case {
        const char* name;
        Edit edit;
        const char* message;
    };
    const auto layer = [](AnimatorController& c) -> engine::AnimatorControllerLayer& {
        return c.layers()[0];
    };
    // Returns a reference, so the edit lands in the controller itself. The indexes used below are
    // 0 for Idle, 1 for Shoot and 2 for Bolt.
    const auto state = [layer](AnimatorController& c, int i) -> engine::AnimatorState& {
        return layer(c).states[static_cast<size_t>(i)];
    };
    const Case cases[] = {
        {"a transition to a missing state",
         [state](AnimatorController& c) { state(c, 0).AddTransition("Sprint").hasExitTime = true; },
         "Animator controller 'Weapon', layer 'WeaponBase': state 'Idle': transition to 'Sprint': no such "
         "state"},
        {"a condition on a missing parameter",
         [state](AnimatorController& c) {
             // Bolt is an existing state, which leaves the parameter name as the one mistake.
             state(c, 0).AddTransition("Bolt").AddCondition(AnimatorConditionMode::If, 0, "Jam");
         },
         "transition to 'Bolt': condition on unknown parameter 'Jam'"},
        {"a comparison on a trigger",
         [state](AnimatorController& c) {
             // Shoot is a trigger as well as a state; a trigger has no value to compare with a
             // threshold.
             state(c, 0).AddTransition("Bolt").AddCondition(AnimatorConditionMode::Greater, 0, "Shoot");
         },
         "condition on parameter 'Shoot' does not fit its kind"},
        {"If on an int",
         [state](AnimatorController& c) {
             state(c, 0).AddTransition("Bolt").AddCondition(AnimatorConditionMode::If, 0, "AmmoLeft");
         },
         "condition on parameter 'AmmoLeft' does not fit its kind"},
        {"a transition that would always be taken",
         [state](AnimatorController& c) { state(c, 1).AddTransition("Idle"); },
         "state 'Shoot': transition to 'Idle': needs a condition or an exit time"},
        {"two states of one name", [layer](AnimatorController& c) { layer(c).AddState("Bolt"); },
         "state 'Bolt': the name is used twice"},
        {"a missing default state", [layer](AnimatorController& c) { layer(c).defaultState = "Aim"; },
         "layer 'WeaponBase': default state 'Aim' does not exist"},
        {"a speed parameter that is not a float",
         [state](AnimatorController& c) { state(c, 2).speedParameter = "AmmoLeft"; },
         "state 'Bolt': speed parameter 'AmmoLeft' is not a float parameter"},
        {"a negative duration",
         [state](AnimatorController& c) {
             engine::AnimatorStateTransition& t = state(c, 2).AddTransition("Idle");
             // An exit time makes the transition valid apart from its duration; without it the
             // missing condition would be a second mistake.
             t.hasExitTime = true;
             t.duration = -1;
         },
         "exit time, duration and offset must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to start from an unedited controller, or the mistake of an earlier case
        // could be reported in its place.
        auto controller = WeaponController();
        c.edit(*controller);
        auto& animator = GameObject::Create("gun").AddComponent<Animator>();
        try {
            animator.SetRuntimeAnimatorController(controller);
            // Reached only if the assignment was accepted. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The animator is new and had no controller before, so null is the unchanged value.
        EXPECT_EQ(animator.runtimeAnimatorController(), nullptr) << "a failed assignment changes nothing";
    }
}

TEST_F(AnimatorControllerTest, ParameterMistakesAreWarningsThatChangeNothing) {
    auto& animator = GameObject::Create("gun").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(WeaponController());
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* warning;
    };
    // Most of these name a real parameter but use the accessor of another kind. The mistaken read
    // gives 0, not the number the int parameter holds.
    const Case cases[] = {
        {"an unknown name", [&] { animator.SetFloat("speed", 3); },
         "Animator.SetFloat: the animator has no parameter"},
        {"a float written as an int", [&] { animator.SetInteger("ShootSpeed", 3); },
         "Animator.SetInteger: parameter 'ShootSpeed' is not an int"},
        {"a trigger set as a bool", [&] { animator.SetBool("Shoot", true); },
         "Animator.SetBool: parameter 'Shoot' is not a bool"},
        {"an int read as a float", [&] { EXPECT_FLOAT_EQ(animator.GetFloat("AmmoLeft"), 0); },
         "Animator.GetFloat: parameter 'AmmoLeft' is not a float"},
        {"a state that does not exist", [&] { animator.Play("Sprint"); },
         "Animator.Play: state could not be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A log per case makes the count of one warning cover that call alone.
        QuietLog log;
        c.call();
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    // The refused calls tried to write 3 and to set the trigger, so both values show that nothing
    // got through.
    EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), 2);
    EXPECT_FALSE(animator.IsTriggerPending("Shoot"));
}

TEST_F(AnimatorControllerTest, ClipsAreListedOnceAndTheirEventsFoundByName) {
    auto controller = WeaponController();
    // A second layer playing the reload clip again adds no entry.
    auto& overlay = controller->AddLayer("Hands");
    // The new state shares the clip object of the weapon layer's fourth state, and that sharing is
    // what the listing has to notice.
    overlay.AddState("Reload", controller->layers()[0].states[3].motion);
    const std::vector<engine::SharedClip> clips = controller->animationClips();
    // Asserted rather than expected because the lines below index the fourth clip.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[3]->name(), "reload");
    // The jam point of the reload: the clip's length and its first event of a name.
    EXPECT_FLOAT_EQ(clips[3]->length(), 1.0f);
    // Also asserted, since the next line reads through the pointer.
    ASSERT_NE(clips[3]->FindEvent("ReceiverReloaded"), nullptr);
    EXPECT_FLOAT_EQ(clips[3]->FindEvent("ReceiverReloaded")->time, 0.8f);
    // An event name the clip lacks gives null, so callers have to test the result before using it.
    EXPECT_EQ(clips[3]->FindEvent("ReceiverQTEReloadDisable"), nullptr);
}

TEST_F(AnimatorControllerTest, LayersRunSideBySideAndAnOverrideLayerBlendsByItsWeight) {
    // Both clips hold one value over their whole length, so the blended scale depends on the
    // weights and not on the time played.
    auto still = std::make_shared<AnimationClip>("still", 1.0f, engine::WrapMode::Loop);
    still->SetCurve("", engine::TransformProperty::LocalScaleY, engine::AnimationCurve::Constant(0, 1, 1));
    auto tall = std::make_shared<AnimationClip>("tall", 1.0f, engine::WrapMode::Loop);
    tall->SetCurve("", engine::TransformProperty::LocalScaleY, engine::AnimationCurve::Constant(0, 1, 3));
    auto controller = std::make_shared<AnimatorController>("Layered");
    controller->AddLayer("Base Layer").AddState("Still", still);
    engine::AnimatorControllerLayer& top = controller->AddLayer("Top");
    top.defaultWeight = 0.25f;
    top.AddState("Tall", tall);
    auto& animator = GameObject::Create("a").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    EXPECT_EQ(animator.layerCount(), 2);
    animator.Update(0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Top.Tall"));
    EXPECT_NEAR(animator.transform().localScale().y, 1.5f, 1e-5);  // 1 + 0.25 x (3 - 1)
    // At full weight the override layer hides the one below: 1 + 1 x (3 - 1) = 3. The scale would
    // be 3 whatever the first layer weighed, which is why its weight is also read back at the end.
    animator.SetLayerWeight(1, 1);
    animator.SetLayerWeight(0, 0);  // the first layer always weighs 1
    animator.Update(0.1f);
    EXPECT_NEAR(animator.transform().localScale().y, 3, 1e-5);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1);
}

}  // namespace
}  // namespace animtest
