/*
 * Checks the motion an animator derives from its clips: how large the delta of an update is, who
 * applies it and when other components can read it. A small controller with one walking state
 * supplies a known velocity, and the tests compare the animator's delta or the object's transform
 * with distances worked out by hand. A component that handles the root-motion callback takes the
 * motion over, so the animator then leaves the transform alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/engine/animation/animation_test_support.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;

// Captures the delta at the root-motion callback and keeps the object still, as the enemies'
// animator wrapper does.
class CapturingHandler : public engine::Component {
public:
    // Having this callback on the object is enough to stop the transform from moving. The animator
    // is used without a null check, so it has to sit on the same object.
    void OnRootMotion() override {
        ++calls;
        // Read during the callback, which requires the delta of this update to be ready before
        // handlers are called.
        dist = GetComponent<Animator>()->deltaPosition();
    }
    int calls = 0;
    Vector3 dist;
};

// Reads the animator's delta at each physics step, as the enemy movement routines do.
class PhysicsReader : public engine::Component {
public:
    // Keeps one entry per physics step, so the count of entries also tells how many steps ran. It
    // needs an animator on its object too.
    void PhysicsStep() override { seen.push_back(GetComponent<Animator>()->deltaPosition().z); }
    std::vector<float> seen;
};

// Builds a controller with a single walking state. Velocity is in units per second of clip time
// and the turn rate in degrees per second, so slowing the state slows both.
std::shared_ptr<AnimatorController> Walker(Vector3 velocity, float turnRate = 0, float length = 1,
                                           engine::WrapMode wrap = engine::WrapMode::Loop) {
    auto walk = std::make_shared<AnimationClip>("walk", length, wrap);
    walk->SetRootMotion(velocity, turnRate);
    auto controller = std::make_shared<AnimatorController>("Walker");
    // The default of 1 leaves the clip at its normal rate for tests that never touch the
    // parameter.
    controller->AddParameter("TimeScale", engine::AnimatorControllerParameterType::Float).defaultFloat = 1;
    engine::AnimatorState& state = controller->AddLayer("Base Layer").AddState("Walk", walk);
    state.speedParameter = "TimeScale";
    return controller;
}

// Compares each axis on its own, so a failure tells which one is off. The failure is reported
// inside this helper; in table tests the trace names the case.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

class AnimatorRootMotionTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(AnimatorRootMotionTest, AHandlerTakesTheMotionOtherwiseItMovesTheTransform) {
    struct Case {
        const char* name;
        bool handler;
        bool applyRootMotion;
        Vector3 moved;  // after one frame of 0.1 s
    };
    // 2 units per second forward, for an object turned 90 degrees: forward is world +x.
    const Case cases[] = {
        {"a handler keeps the object still", true, true, Vector3::zero()},
        {"without one the transform moves", false, true, {0.2f, 0, 0}},
        {"without one and not applied nothing moves", false, false, Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& enemy = GameObject::Create("enemy");
        enemy.transform().SetEulerAngles({0, 90, 0});
        // Null when the case has no handler, and tested before use below.
        CapturingHandler* handler = c.handler ? &enemy.AddComponent<CapturingHandler>() : nullptr;
        auto& animator = enemy.AddComponent<Animator>();
        animator.SetApplyRootMotion(c.applyRootMotion);
        animator.SetRuntimeAnimatorController(Walker({0, 0, 2}));
        engine.RunFrame(0.1f);
        ExpectNear(enemy.transform().position(), c.moved);
        // The delta is the same in all three cases, even when nothing applies it: 2 units per
        // second x 0.1 s, turned into world space. Divided by the 0.1 s again it gives the
        // velocity of 2.
        ExpectNear(animator.deltaPosition(), {0.2f, 0, 0});
        ExpectNear(animator.velocity(), {2, 0, 0});
        if (handler != nullptr) {
            EXPECT_EQ(handler->calls, 1);
            ExpectNear(handler->dist, {0.2f, 0, 0});
        }
        ::engine::DestroyImmediate(enemy);
    }
}

TEST_F(AnimatorRootMotionTest, TheDeltaFollowsTheStateRateAndStopsAtTheEndOfAClip) {
    struct Case {
        const char* name;
        float timeScale;
        engine::WrapMode wrap;
        // With a clip played once, 0.05 s is left for the third frame, which gives 2 x 0.05 = 0.1,
        // and nothing for the fourth. At half speed the four frames use only 0.2 s of the clip, so
        // it does not end. The looping clip passes its end in the third frame without losing
        // motion.
        std::vector<float> deltas;  // z per frame of 0.1 s; the clip lasts 0.25 s
    };
    const Case cases[] = {
        {"a looping clip keeps moving", 1, engine::WrapMode::Loop, {0.2f, 0.2f, 0.2f, 0.2f}},
        {"a clip that ends stops in its last frame", 1, engine::WrapMode::Once, {0.2f, 0.2f, 0.1f, 0}},
        {"the speed multiplier scales the motion", 0.5f, engine::WrapMode::Once, {0.1f, 0.1f, 0.1f, 0.1f}},
        {"a multiplier of 0 stands still", 0, engine::WrapMode::Loop, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& walker = GameObject::Create("walker");
        // Takes the motion, so the walker stays in place while the deltas are read from the
        // animator.
        walker.AddComponent<CapturingHandler>();
        auto& animator = walker.AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(Walker({0, 0, 2}, 0, 0.25f, c.wrap));
        animator.SetFloat("TimeScale", c.timeScale);
        std::vector<float> deltas;
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            animator.Update(0.1f);
            deltas.push_back(animator.deltaPosition().z);
        }
        for (size_t i = 0; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], c.deltas[i], 1e-5) << "frame " << i;
    }
}

TEST_F(AnimatorRootMotionTest, ATurnRateTurnsTheObjectAboutItsUpAxis) {
    GameObject& walker = GameObject::Create("walker");
    auto& animator = walker.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(Walker({0, 0, 1}, 90));
    // 90 degrees per second for 0.5 s turns by 45 degrees. The step itself still follows the
    // forward direction from before the turn.
    animator.Update(0.5f);
    EXPECT_NEAR(walker.transform().eulerAngles().y, 45, 1e-3);
    animator.Update(0.5f);  // moves along the turned forward
    // The first step adds 0.5 along z, the second 0.5 along the 45 degree direction, about 0.354
    // on both axes, which ends near (0.354, 0, 0.854).
    ExpectNear(walker.transform().position(),
               {0.5f * std::sin(0.7853982f), 0, 0.5f + 0.5f * std::cos(0.7853982f)});
}

TEST_F(AnimatorRootMotionTest, ATransitionBlendsTheMotionOfBothStates) {
    auto slow = std::make_shared<AnimationClip>("slow", 1.0f, engine::WrapMode::Loop);
    slow->SetRootMotion({0, 0, 1});
    auto fast = std::make_shared<AnimationClip>("fast", 1.0f, engine::WrapMode::Loop);
    fast->SetRootMotion({0, 0, 3});
    auto controller = std::make_shared<AnimatorController>("Blend");
    controller->AddParameter("Run", engine::AnimatorControllerParameterType::Trigger);
    engine::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    // The transition names its destination, so it can be added before that state exists. The chain
    // ends on the transition, and the duration set last is the transition's own.
    layer.AddState("Walk", slow)
        .AddTransition("Run")
        .AddCondition(engine::AnimatorConditionMode::If, 0, "Run")
        .duration = 0.2f;
    layer.AddState("Run", fast);
    auto& animator = GameObject::Create("walker").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animator.SetTrigger("Run");
    // Weights move linearly: 0.25 of Run over the first 0.1 s, 0.75 over the second.
    const float expected[] = {0.1f * (0.75f * 1 + 0.25f * 3), 0.1f * (0.25f * 1 + 0.75f * 3), 0.3f};
    for (float z : expected) {
        animator.Update(0.1f);
        EXPECT_NEAR(animator.deltaPosition().z, z, 1e-5);
    }
}

TEST_F(AnimatorRootMotionTest, PhysicsStepsReadTheDeltaOfThePreviousFramesAnimation) {
    GameObject& enemy = GameObject::Create("enemy");
    auto& reader = enemy.AddComponent<PhysicsReader>();
    enemy.AddComponent<CapturingHandler>();
    enemy.AddComponent<Animator>().SetRuntimeAnimatorController(Walker({0, 0, 2}));
    // A frame of no length also leaves a delta of 0 behind, which is what the first two physics
    // steps read.
    engine.RunFrame(0);      // the reader's first frame: physics steps start with the next
    engine.RunFrame(0.04f);  // two physics steps, then the animation
    engine.RunFrame(0.04f);
    ASSERT_EQ(reader.seen.size(), 4u);
    EXPECT_FLOAT_EQ(reader.seen[0], 0);
    EXPECT_FLOAT_EQ(reader.seen[1], 0);
    // These steps run before the third frame's animation and see the second frame's delta, 2 x
    // 0.04 = 0.08. Both read the whole frame's distance, not a share per step.
    EXPECT_NEAR(reader.seen[2], 0.08f, 1e-6);
    EXPECT_NEAR(reader.seen[3], 0.08f, 1e-6);
}

}  // namespace
}  // namespace animtest
