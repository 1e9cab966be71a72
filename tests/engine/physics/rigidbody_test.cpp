/*
 * Steps a small physics world by hand and compares the motion of rigid bodies with values worked
 * out on paper. Most tests make a body through the fixture, change its public settings, run frames
 * and then read velocity, position or rotation back. The results depend on frame length:
 * simulation advances in fixed steps, so a shorter frame may move nothing. The last test leaves
 * rigid bodies aside and measures a character controller's speed per frame.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/math/quaternion.h"
#include "engine/physics/character_controller.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

// Fifty steps of this length make one second, which keeps expected values easy to check by hand. A
// frame this long yields exactly one simulation step in these tests.
constexpr float kBodyStep = 0.02f;

class PhysicsRigidbody : public PhysicsTest {
protected:
    Rigidbody& MakeBody(Vector3 position = Vector3::zero()) {
        return Place("body", position).AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsRigidbody, FallsByExplicitEulerSteps) {
    Rigidbody& body = MakeBody();
    engine.RunFrames(50, kBodyStep);
    // After n steps from rest: v = n g dt and y = g dt^2 n (n + 1) / 2,
    // the velocity being updated before the position in each step.
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
    // With 50 steps this is 9.81 * 0.0004 * 1275 = 5.003 down. The continuous formula gives 4.905,
    // so the tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(body.position().y, -9.81f * kBodyStep * kBodyStep * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.position().x, 0, 1e-6f);
}

// Uses no fixture: each row gets its own engine inside the loop, so neither settings nor elapsed
// time carry over to the next row.
TEST(PhysicsRigidbodyStep, WhatEachSettingChangesInOneStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> set;
        Vector3 velocity;
        Vector3 position;
    };
    const float g = -9.81f * kBodyStep;  // velocity gained from gravity in one step
    const Case cases[] = {
        {"gravity", [](Rigidbody&) {}, {0, g, 0}, {0, g * kBodyStep, 0}},
        {"no gravity keeps the velocity",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.velocity = {1, 0, 0};
         },
         {1, 0, 0},
         {kBodyStep, 0, 0}},
        {"kinematic: only the transform moves it",
         [](Rigidbody& b) {
             // The velocity is kept as set, but neither it nor gravity, which stays on here, is
             // integrated.
             b.isKinematic = true;
             b.velocity = {1, 0, 0};
         },
         {1, 0, 0},
         {0, 0, 0}},
        {"force acts over the step",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.SetMass(2);
             // Without a mode the push is a continuous force: 10 / 2 = 5 of acceleration, times
             // 0.02 gives a velocity of 0.1 and a move of 0.002.
             b.AddForce({10, 0, 0});
         },
         {5 * kBodyStep, 0, 0},
         {5 * kBodyStep * kBodyStep, 0, 0}},
        {"acceleration ignores the mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.SetMass(2);
             b.AddForce({10, 0, 0}, ForceMode::Acceleration);
         },
         {10 * kBodyStep, 0, 0},
         {10 * kBodyStep * kBodyStep, 0, 0}},
        {"impulse divides by the mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.SetMass(4);
             // An impulse is not scaled by the step: 8 / 4 = 2 at once, then 2 * 0.02 = 0.04 of
             // travel.
             b.AddForce({0, 0, 8}, ForceMode::Impulse);
         },
         {0, 0, 2},
         {0, 0, 2 * kBodyStep}},
        {"drag damps by 1 / (1 + drag dt)",
         [](Rigidbody& b) {
             b.useGravity = false;
             // 1 + 5 * 0.02 = 1.1 and 11 / 1.1 = 10. The position uses the velocity after damping,
             // hence 0.2 and not 0.22.
             b.drag = 5;
             b.velocity = {0, 0, 11};
         },
         {0, 0, 10},
         {0, 0, 10 * kBodyStep}},
        {"frozen height",
         [](Rigidbody& b) { b.constraints = engine::RigidbodyConstraints::FreezePositionY; },
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        Rigidbody& body = Place("body", {}).AddComponent<Rigidbody>();
        c.set(body);
        engine.RunFrame(kBodyStep);
        ExpectNear(body.velocity, c.velocity, 1e-5f);
        ExpectNear(body.position(), c.position, 1e-6f);
    }
}

TEST_F(PhysicsRigidbody, VelocityChangeTakesEffectAtOnce) {
    Rigidbody& body = MakeBody();
    body.useGravity = false;
    body.transform().SetForward({1, 0, 0});
    // The vector is taken in world axes: forward already points along x, and the body's rotation
    // must not turn it a second time.
    body.AddForce(body.transform().forward() * 100, ForceMode::VelocityChange);
    // Read before any frame has run, so the change can't be waiting for a step. The frame below
    // then moves the body 100 * 0.02 = 2.
    ExpectNear(body.velocity, {100, 0, 0});
    engine.RunFrame(kBodyStep);
    ExpectNear(body.position(), {2, 0, 0});
}

TEST_F(PhysicsRigidbody, AngularVelocityTurnsUnlessRotationIsFrozen) {
    Rigidbody& spinning = MakeBody();
    Rigidbody& frozen = MakeBody();
    for (Rigidbody* body : {&spinning, &frozen}) {
        body->useGravity = false;
        // Damping would shorten the turn; without it 50 steps of 0.02 s add up to the full 90
        // degrees.
        body->angularDrag = 0;
        body->angularVelocity = {0, engine::Mathf::PI / 2, 0};  // a quarter turn a second
    }
    frozen.SetFreezeRotation(true);
    EXPECT_TRUE(frozen.freezeRotation());
    // The flag is a view of the constraints field, so setting and clearing it must show up there
    // too.
    EXPECT_EQ(frozen.constraints, engine::RigidbodyConstraints::FreezeRotation);
    engine.RunFrames(50, kBodyStep);
    EXPECT_NEAR(Quaternion::Angle(spinning.rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.05f);
    EXPECT_EQ(frozen.rotation(), Quaternion::identity());
    frozen.SetFreezeRotation(false);
    EXPECT_EQ(frozen.constraints, engine::RigidbodyConstraints::None);
}

TEST_F(PhysicsRigidbody, MovesAreAppliedAtTheNextStep) {
    Rigidbody& body = MakeBody();
    // Keeps gravity out of the result, so only the requested move can change the position.
    body.isKinematic = true;
    body.MovePosition({1, 2, 3});
    body.MoveRotation(Quaternion::Euler(0, 30, 0));
    ExpectNear(body.position(), Vector3::zero());
    // Frame time accumulates: 0.01 is half a step, and the second frame completes the 0.02 that
    // lets one step run and apply both requests.
    engine.RunFrame(0.01f);  // no step owed yet
    ExpectNear(body.position(), Vector3::zero());
    engine.RunFrame(0.01f);
    ExpectNear(body.position(), {1, 2, 3});
    EXPECT_EQ(body.rotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(PhysicsRigidbody, InactiveBodiesStay) {
    Rigidbody& body = MakeBody({0, 5, 0});
    body.gameObject().SetActive(false);
    // An active body would have dropped about 0.22 in these ten steps.
    engine.RunFrames(10, kBodyStep);
    ExpectNear(body.position(), {0, 5, 0});
}

TEST_F(PhysicsRigidbody, MassMustBePositive) {
    Rigidbody& body = MakeBody();
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
    EXPECT_THROW(body.SetMass(-1), std::invalid_argument);
    // A rejected value must leave the earlier mass, here the default of 1, untouched.
    EXPECT_EQ(body.mass(), 1);
}

TEST_F(PhysicsRigidbody, CharacterControllerReportsTheSpeedOfItsLastMove) {
    struct Walker final : engine::Component {
        // Runs once per frame and needs a controller on the same object. Moving 0.5 in a 0.1 s
        // frame gives the expected speed of 5, so the divisor is the frame time and not the
        // physics step.
        void FrameUpdate() override { GetComponent<engine::CharacterController>()->Move({0, 0, 0.5f}); }
    };
    GameObject& player = Place("player", {});
    auto& controller = player.AddComponent<engine::CharacterController>();
    EXPECT_EQ(controller.velocity(), Vector3::zero());
    player.AddComponent<Walker>();
    engine.RunFrame(0.1f);
    ExpectNear(controller.velocity(), {0, 0, 5});
    ExpectNear(player.transform().position(), {0, 0, 0.5f});
}

}  // namespace
}  // namespace enginetest
