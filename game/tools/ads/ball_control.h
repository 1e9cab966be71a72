#pragma once
// The ball of the ads sample's paddle game: launched from the centre towards
// a random side, sped up vertically by the paddles it meets, reset after
// every point.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_listener.h"

namespace Vexmo::Ads::Example {

class GameController;

class BallControl final : public engine::Component, public engine::PhysicsListener {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

public:  // commands
    // Stops the ball at the centre (x and y; z kept) and launches it again.
    void ResetBall();
    void HasWon();

public:  // the rules, for the game and its tests
    static constexpr float kMaxVerticalSpeed = 15;
    // The vertical speed after a paddle hit: 1.5 × the ball's own plus a third
    // of the paddle's, within ±kMaxVerticalSpeed.
    [[nodiscard]] static float VerticalSpeedAfterHit(float ballSpeed, float paddleSpeed) noexcept;
    // The launch force for a draw in [0, 100): up and right below 50, else down and left.
    [[nodiscard]] static engine::Vector2 LaunchForce(int draw) noexcept;

public:
    engine::Ref<GameController> gameController;

private:
    void GoBall();
};

}  // namespace Vexmo::Ads::Example
