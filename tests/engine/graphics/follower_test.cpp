/*
 * Checks when followers take their steps, how they find a target and how the look-at follower
 * turns towards it. A recording subclass notes each step's time and frame phase while the tests
 * drive the engine frame by frame. The look-at tests then compare settled directions with
 * hand-worked ones, and the first few steps with the damping function itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/graphics/look_at_follower.h"
#include "engine/graphics/target_follower.h"
#include "engine/math/mathf.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

using engine::FollowUpdate;
using engine::GameObject;
using engine::LookAtFollower;
using engine::Vector3;
using engine::test::VectorNear;

// Overrides the step hook without moving anything. Both lists grow together, so the same index in
// each describes the same step.
class StepRecorder final : public engine::TargetFollower {
public:
    void FollowTarget(float deltaSeconds) override {
        steps.push_back(deltaSeconds);
        phases.push_back(engine::Engine::Current().CurrentPhase());
    }
    std::vector<float> steps;
    std::vector<engine::FramePhase> phases;
};

class FollowerTest : public GraphicsTest {};

TEST_F(FollowerTest, TheUpdateModeChoosesWhenTheStepRuns) {
    struct Case {
        const char* name;
        FollowUpdate mode;
        size_t steps;
        float delta;
        engine::FramePhase phase;
    };
    // The 60 frames add up to one second, which holds 1 / 0.02 = 50 physics steps but 60 late
    // updates. The on-request row expects no steps, so its delta and phase are not compared.
    const Case cases[] = {
        {"physics step", FollowUpdate::PhysicsStep, 50, 0.02f, engine::FramePhase::Physics},
        {"late frame", FollowUpdate::LateFrame, 60, 1.0f / 60.0f, engine::FramePhase::LateUpdate},
        {"on request", FollowUpdate::OnRequest, 0, 0, engine::FramePhase::Update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& follower = GameObject::Create(c.name).AddComponent<StepRecorder>();
        follower.updateType = c.mode;
        engine.RunFrames(60, 1.0f / 60.0f);  // one second
        // Must be an ASSERT: with no steps recorded, the back() calls below would read an empty
        // vector.
        ASSERT_EQ(follower.steps.size(), c.steps);
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(follower.steps.back(), c.delta);
            EXPECT_EQ(follower.phases.back(), c.phase);
        }
        follower.ManualUpdate();  // a request runs a step in any mode
        EXPECT_EQ(follower.steps.size(), c.steps + 1);
        // Removes this follower so that it does not keep stepping during the next case.
        engine::DestroyImmediate(follower.gameObject());
    }
}

TEST_F(FollowerTest, TheFollowerFindsThePlayerAgainWhenItIsGone) {
    auto& follower = GameObject::Create("rig").AddComponent<StepRecorder>();
    follower.autoTargetPlayer = true;
    GameObject& player = GameObject::Create("player");
    player.SetTag("Player");
    engine.RunFrame();
    EXPECT_EQ(follower.Target(), &player.transform());

    // The old player goes before the new one is tagged, so the next frame finds a single candidate
    // and the follower must drop its destroyed target.
    engine::DestroyImmediate(player);
    GameObject& next = GameObject::Create("next player");
    next.SetTag("Player");
    engine.RunFrame();
    EXPECT_EQ(follower.Target(), &next.transform());
    EXPECT_EQ(follower.steps.size(), 2u);  // the step runs with or without a target

    // A tagged player exists at this point, so a null target shows that the search really depends
    // on autoTargetPlayer.
    auto& manual = GameObject::Create("manual").AddComponent<StepRecorder>();
    engine.RunFrame();
    EXPECT_EQ(manual.Target(), nullptr);  // only when asked to look for the player
}

class LookAtFollowerTest : public GraphicsTest {
protected:
    // The rotation is set before the component is added, so the follower starts with it as its
    // base pose. Despite its name, followSpeed acts as a smoothing time: a larger value turns more
    // slowly.
    static LookAtFollower& MakeFollower(Vector3 euler, engine::Vector2 range, float followSpeed) {
        GameObject& object = GameObject::Create("look");
        object.transform().SetEulerAngles(euler);
        auto& follower = object.AddComponent<LookAtFollower>();
        follower.rotationRange = range;
        follower.followSpeed = followSpeed;
        return follower;
    }
    static GameObject& MakeTarget(Vector3 position) {
        GameObject& target = GameObject::Create("target");
        target.transform().SetPosition(position);
        return target;
    }
};

TEST_F(LookAtFollowerTest, SettlesOnTheReferencePoses) {
    const float s35 = std::sin(35 * engine::Mathf::Deg2Rad);
    const float c35 = std::cos(35 * engine::Mathf::Deg2Rad);
    const float half = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vector3 euler;  // the object's rotation before its first frame
        engine::Vector2 range;
        Vector3 target;
        Vector3 forward;  // where it ends up looking
    };
    // range.x limits pitch and range.y limits yaw, each to half its value either way, so 70 allows
    // 35 degrees. Behind and above, the elevation of 45 degrees is within 90, while yaw stops at
    // 35: y is sin 45, and the remaining cos 45 is split into s35 and c35. Target (10, 5, 10) is
    // 15 away, giving (2/3, 1/3, 2/3).
    const Case cases[] = {
        {"to the right", {}, {180, 180}, {10, 0, 10}, {half, 0, half}},
        {"behind: yaw clamped to half the range", {}, {70, 70}, {0, 0, -10}, {s35, 0, c35}},
        {"behind and above: its true elevation", {}, {180, 70}, {0, 10, -10}, {half * s35, half, half * c35}},
        {"above", {}, {180, 180}, {0, 10, 10}, {0, half, half}},
        {"above: pitch clamped", {}, {70, 70}, {0, 10, 1}, {0, s35, c35}},
        {"up and to the right: faces it", {}, {180, 180}, {10, 5, 10}, {2.0f / 3, 1.0f / 3, 2.0f / 3}},
        {"from a turned base", {0, 90, 0}, {180, 180}, {10, 0, 10}, {half, 0, half}},
        {"target on the object: no turn", {0, 90, 0}, {180, 180}, {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookAtFollower& follower = MakeFollower(c.euler, c.range, 0.05f);
        GameObject& target = MakeTarget(c.target);
        follower.SetTarget(&target.transform());
        engine.RunFrames(120, 1.0f / 60.0f);  // forty smoothing times
        EXPECT_TRUE(VectorNear(follower.transform().forward(), c.forward, 1e-3f));
        // Both objects go, so the next case starts with one fresh follower and its own target.
        engine::DestroyImmediate(follower.gameObject());
        engine::DestroyImmediate(target);
    }
}

TEST_F(LookAtFollowerTest, EachStepIsOneCriticallyDampedStepTowardsTheGoal) {
    LookAtFollower& follower = MakeFollower({}, {180, 180}, 1);
    follower.SetTarget(&MakeTarget({10, 0, 10}).transform());
    // SmoothDamp updates the velocity by reference, so it must be kept across frames just as the
    // follower keeps its own.
    float velocity = 0;
    float yaw = 0;
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame(0.1f);
        // Repeats the follower's step with the same inputs: goal 45 degrees for a target at (10,
        // 0, 10), smoothing time 1, no speed limit and the 0.1 s frame. Comparing the velocity too
        // catches an error before it shows in the angle.
        yaw = engine::Mathf::SmoothDamp(yaw, 45, velocity, 1, engine::Mathf::Infinity, 0.1f);
        EXPECT_NEAR(follower.followAngles.y, yaw, 1e-4f);
        EXPECT_NEAR(follower.followVelocity.y, velocity, 1e-3f);
    }
    // The base rotation is identity, so the local yaw equals the follow angle directly.
    EXPECT_NEAR(follower.transform().localEulerAngles().y, yaw, 1e-3f);
}

TEST_F(LookAtFollowerTest, WithoutATargetTheObjectKeepsItsRotation) {
    // Starts from a rotation other than identity, so a follower that reset its object would be
    // noticed.
    LookAtFollower& follower = MakeFollower({10, 20, 0}, {70, 70}, 0.1f);
    const engine::Quaternion start = follower.transform().rotation();
    engine.RunFrames(10);
    EXPECT_TRUE(engine::test::RotationNear(follower.transform().rotation(), start));
}

}  // namespace
}  // namespace enginetest
