/*
 * Moves the sample's ball by setting its rigid body's velocity and adding launch forces. Start and
 * every point lead to ResetBall, which ends in a new launch. Paddle hits change only the vertical
 * speed, through a pure function that needs no scene.
 */
#include "game/tools/ads/ball_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"

namespace Vexmo::Ads::Example {

namespace {

constexpr char kPaddleTag[] = "Player";

}  // namespace

void BallControl::OnFirstFrame() {
    ResetBall();
}

float BallControl::VerticalSpeedAfterHit(float ballSpeed, float paddleSpeed) noexcept {
    // Ball 8 and paddle 6 give 12 + 2 = 14; ball 12 and a still paddle give 18, clamped to 15.
    return std::clamp(ballSpeed * 1.5f + paddleSpeed / 3, -kMaxVerticalSpeed, kMaxVerticalSpeed);
}

engine::Vector2 BallControl::LaunchForce(int draw) noexcept {
    return draw < 50 ? engine::Vector2(20, 15) : engine::Vector2(-20, -15);
}

void BallControl::ResetBall() {
    // The old velocity must go first, since the launch force adds to whatever motion the body has.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = engine::Vector2::zero();
    engine::Vector3 position = transform().position();
    position.x = 0;
    position.y = 0;
    transform().SetPosition(position);
    GoBall();
}

void BallControl::HasWon() {
    ResetBall();
}

void BallControl::GoBall() {
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->AddForce(LaunchForce(engine::Random::Range(0, 100)));
}

void BallControl::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!other || !body || !other->CompareTag(kPaddleTag)) return;
    const engine::Rigidbody2D* paddle = collision.rigidbody();
    // A paddle without a rigid body counts as standing still.
    const float paddleSpeed = paddle ? paddle->velocity.y : 0;
    body->velocity.y = VerticalSpeedAfterHit(body->velocity.y, paddleSpeed);
}

}  // namespace Vexmo::Ads::Example
