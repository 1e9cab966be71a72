// The 2D physics that the sample paddle-and-ball game runs on: a ball that
// bounces off walls and paddles, and the contact callbacks its scripts read.

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine/physics/physics_test_support.h"

namespace enginetest {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

constexpr float kStep = 0.02f;

// The ball's script as the sample describes it: on touching a paddle, the
// vertical speed becomes 1.5 times its own plus a third of the paddle's,
// clamped to [-15, 15]. It also keeps what it saw at each contact.
class BallRules final : public engine::Component, public engine::PhysicsListener {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        auto* body = GetComponent<Rigidbody2D>();
        seenVelocities.push_back(body->velocity);
        if (!collision.collider()->CompareTag("Player")) return;
        const float paddleSpeed = collision.rigidbody()->velocity.y;
        body->velocity.y = engine::Mathf::Clamp(1.5f * body->velocity.y + paddleSpeed / 3, -15.0f, 15.0f);
    }
    std::vector<Vector2> seenVelocities;
};

class PhysicsBallGame : public PhysicsTest {
protected:
    PhysicsBallGame() {
        GameObject& ballObject = Place("ball", {0, 0, 0});
        ballObject.SetTag("Ball");
        auto& circle = ballObject.AddComponent<CircleCollider2D>();
        circle.radius = 0.25f;
        circle.sharedMaterial = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{1});
        ball = &ballObject.AddComponent<Rigidbody2D>();
        ball->gravityScale = 0;
        rules = &ballObject.AddComponent<BallRules>();
        ballObject.AddComponent<ContactRecorder>("ball");
    }
    static BoxCollider2D& Wall(const char* name, Vector3 position, Vector2 size) {
        GameObject& wall = Place(name, position);
        auto& box = wall.AddComponent<BoxCollider2D>();
        box.size = size;
        wall.AddComponent<ContactRecorder>(name);
        return box;
    }
    [[nodiscard]] Vector2 BallPosition() const { return engine::ToVector2(ball->transform().position()); }

    Rigidbody2D* ball = nullptr;
    BallRules* rules = nullptr;
};

TEST_F(PhysicsBallGame, BouncesOffAWallWithItsSpeed) {
    Wall("wall", {3, 0, 0}, {1, 10});  // inner face at x = 2.5
    ball->velocity = {10, 0};
    engine.RunFrames(20, kStep);  // 0.2 units a step: the wall is met in step 12

    EXPECT_EQ(ContactJournal(), (std::vector<std::string>{"ball.OnCollisionEnter2D(wall)@12",
                                                          "wall.OnCollisionEnter2D(ball)@12"}));
    ASSERT_EQ(rules->seenVelocities.size(), 1u);
    // The callback sees the velocity leaving the wall.
    ExpectNear(rules->seenVelocities[0], {-10, 0});
    ExpectNear(ball->velocity, {-10, 0});
    EXPECT_LT(BallPosition().x, 2.25f) << "never left inside the wall";
}

TEST_F(PhysicsBallGame, WithoutBounceTheApproachStops) {
    Wall("wall", {3, 0, 0}, {1, 10});
    ball->GetComponent<CircleCollider2D>()->sharedMaterial.reset();
    ball->velocity = {10, 4};
    engine.RunFrames(15, kStep);
    // The normal part stops, the tangential part stays.
    ExpectNear(ball->velocity, {0, 4});
    EXPECT_NEAR(BallPosition().x, 2.25f, 1e-4f) << "resting against the face";
}

TEST_F(PhysicsBallGame, PaddleHitFollowsTheBallScript) {
    // A kinematic paddle moving up at 9 meets a ball moving up at 10: the
    // script makes that 15 + 3 = 18, clamped to 15.
    GameObject& paddle = Place("paddle", {2, 0, 0});
    paddle.SetTag("Player");
    paddle.AddComponent<BoxCollider2D>().size = {0.5f, 2};
    auto& paddleBody = paddle.AddComponent<Rigidbody2D>();
    paddleBody.SetIsKinematic(true);
    paddleBody.velocity = {0, 9};
    ball->transform().SetPosition({1.3f, 0, 0});
    ball->velocity = {10, 10};
    engine.RunFrames(3, kStep);
    ExpectNear(ball->velocity, {-10, 15});
    EXPECT_NEAR(paddle.transform().position().y, 3 * 9 * kStep, 1e-5f)
        << "a kinematic body moves by its velocity";
    EXPECT_NEAR(paddle.transform().position().x, 2, 1e-6f) << "and is not pushed by the ball";
}

TEST_F(PhysicsBallGame, StaysInAClosedCourtAndKeepsItsSpeed) {
    Wall("left", {-6, 0, 0}, {1, 12});
    Wall("right", {6, 0, 0}, {1, 12});
    Wall("top", {0, 5.5f, 0}, {13, 1});
    Wall("bottom", {0, -5.5f, 0}, {13, 1});
    ball->AddForce({20, 15}, engine::ForceMode2D::Impulse);
    for (int frame = 0; frame < 500; ++frame) {
        engine.RunFrame(kStep);
        const Vector2 at = BallPosition();
        ASSERT_TRUE(std::abs(at.x) < 5.5f && std::abs(at.y) < 5.0f)
            << "frame " << frame << " at " << at.ToString();
    }
    EXPECT_NEAR(ball->velocity.magnitude(), 25, 1e-3f) << "elastic walls keep the speed";
    EXPECT_GT(rules->seenVelocities.size(), 10u);
}

TEST_F(PhysicsBallGame, GoalTriggerIsEnteredOnceAndDoesNotBounce) {
    Wall("goal", {3, 0, 0}, {1, 10}).isTrigger = true;
    ball->velocity = {10, 0};
    engine.RunFrames(30, kStep);
    EXPECT_EQ(ContactJournal(),
              (std::vector<std::string>{"ball.OnTriggerEnter2D(goal)@12", "goal.OnTriggerEnter2D(ball)@12"}));
    ExpectNear(ball->velocity, {10, 0});
}

TEST_F(PhysicsBallGame, ForcesGravityAndBodyTypes) {
    ball->AddForce({20, 15});  // a force acts over one step: (20, 15) * 0.02 / mass 1
    engine.RunFrame(kStep);
    ExpectNear(ball->velocity, {0.4f, 0.3f});

    ball->velocity = Vector2::zero();
    ball->gravityScale = 1;
    ball->transform().SetPosition({0, 0, 4});
    engine.RunFrames(50, kStep);
    EXPECT_NEAR(ball->velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().z, 4, 1e-6f) << "2D bodies leave depth alone";

    ball->bodyType = engine::RigidbodyType2D::Static;
    const Vector2 before = BallPosition();
    ball->AddForce({100, 0}, engine::ForceMode2D::Impulse);
    engine.RunFrames(5, kStep);
    ExpectNear(BallPosition(), before);
}

}  // namespace
}  // namespace enginetest
