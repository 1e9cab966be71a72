// The ads sample's paddle game rules: the launch side from the draw, the
// vertical speed after a paddle hit, and the paddles on their lines.

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/core/static_reset.h"
#include "game/tools/ads/ball_control.h"
#include "game/tools/ads/gui_grid.h"
#include "game/tools/ads/player_controls.h"

namespace {

using Vexmo::Ads::Example::BallControl;
using Vexmo::Ads::Example::PlayerControls;

// Checks the rules of a small paddle game, first as plain functions and then on live objects. The
// speed and launch rules are called directly with numbers, while the ball and paddle tests build
// game objects, run engine frames and read positions back. Those object tests share a fixture that
// resets the game's statics and fixes the screen at 1920 by 1080, which the touch positions rely
// on. The grid test has no fixture and restores the shared screen and grid state itself.
TEST(AdsSampleBallRules, TheVerticalSpeedAfterAPaddleHit) {
    struct Case {
        float ball, paddle, after;
    };
    // The result is one and a half times the ball's speed plus a third of the paddle's, held
    // within -15 and 15. For a ball at -12 and a paddle at -30 that is -18 - 10 = -28, so -15.
    const Case cases[] = {
        {10, 9, 15},      // 15 + 3 = 18, clamped
        {2, 3, 4},        // 3 + 1
        {-4, -6, -8},     // −6 − 2
        {-10, 0, -15},    // −15, at the clamp
        {-12, -30, -15},  // far below
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball);
        EXPECT_FLOAT_EQ(BallControl::VerticalSpeedAfterHit(c.ball, c.paddle), c.after);
    }
}

TEST(AdsSampleBallRules, TheLaunchSideFollowsTheDraw) {
    struct Case {
        int draw;
        engine::Vector2 force;
    };
    // Draws below 50 go up and right, the others down and left; 49 and 50 sit on either side of
    // the split, and 0 and 99 are the far ends tested.
    for (const Case& c :
         {Case{0, {20, 15}}, Case{49, {20, 15}}, Case{50, {-20, -15}}, Case{99, {-20, -15}}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(BallControl::LaunchForce(c.draw), c.force);
    }
}

class AdsSamplePaddleTest : public ::testing::Test {
protected:
    AdsSamplePaddleTest() {
        ResetGameStatics();
        engine::Screen::SetResolution(1920, 1080);
    }
    ~AdsSamplePaddleTest() override {
        engine::Screen::ResetForTesting();
        ResetGameStatics();
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so both resets run while the engine exists.
    engine::Engine engine;
};

TEST_F(AdsSamplePaddleTest, TheBallRestartsFromTheCentreTowardsASide) {
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.transform().SetPosition({4, -2, 1});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    // Without gravity the vertical speed keeps the sign of the launch, which the comparison of x
    // and y below needs.
    body.gravityScale = 0;
    body.velocity = {3, 3};
    auto& control = ball.AddComponent<BallControl>();
    engine.RunFrames(3);
    const engine::Vector3 at = ball.transform().position();
    EXPECT_EQ(at.z, 1) << "z is kept";
    EXPECT_GT(body.velocity.magnitude(), 0);
    EXPECT_EQ(body.velocity.x > 0, body.velocity.y > 0) << "up and right, or down and left";
    // The ball was placed at x = 4, so being within 1 of the middle after three frames shows that
    // it was moved there first.
    EXPECT_LT(std::abs(at.x), 1) << "launched from the centre";

    // No frame runs before the position is read, so the return to the centre must happen inside
    // the call.
    control.HasWon();
    EXPECT_EQ(ball.transform().position().x, 0);
    EXPECT_EQ(ball.transform().position().y, 0);
}

TEST_F(AdsSamplePaddleTest, TheComputerPaddleEasesTowardsTheBallWithinTheCourt) {
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.transform().SetPosition({0, 4, 0});
    engine::GameObject& paddle = engine::GameObject::Create("AiPaddle");
    paddle.transform().SetPosition({7, 0, 2});
    auto& controls = paddle.AddComponent<PlayerControls>();
    controls.isAi = true;
    controls.ball = ball.transform();
    engine.RunFrame();
    // One frame covers a twentieth of the gap: 4 * 0.05 = 0.2.
    EXPECT_FLOAT_EQ(paddle.transform().position().y, 0.2f);
    EXPECT_EQ(paddle.transform().position().x, 7);
    EXPECT_EQ(paddle.transform().position().z, 2);

    // A ball far outside the court would pull the paddle along with it; 300 frames give it time to
    // arrive, and it must rest exactly on the limit.
    ball.transform().SetPosition({0, 40, 0});
    engine.RunFrames(300);
    EXPECT_FLOAT_EQ(paddle.transform().position().y, PlayerControls::kMaxY);
}

TEST_F(AdsSamplePaddleTest, ThePlayersPaddleFollowsTheTouchOnItsLine) {
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.gameObject().SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.orthographicSize = 6;
    camera.orthographic = true;  // the court is seen flat: a screen point maps to one world point
    engine::GameObject& paddle = engine::GameObject::Create("Paddle");
    paddle.transform().SetPosition({-7, 0, 0});
    auto& controls = paddle.AddComponent<PlayerControls>();
    engine.RunFrame();

    // With an orthographic size of 6 the view spans y from -6 to 6, so this touch lands just under
    // 6. Its x is the middle of the screen, world x 0, which the paddle must ignore.
    engine::InputInjector::TouchDown(0, {960, 1079});  // the top of the screen: above the court
    engine.RunFrame();
    EXPECT_FLOAT_EQ(paddle.transform().position().y, PlayerControls::kMaxY);
    EXPECT_EQ(paddle.transform().position().x, -7) << "the paddle stays on its line";

    controls.SetPaddlePosition({960, 540});  // the middle of the screen
    EXPECT_NEAR(paddle.transform().position().y, 0, 1e-3f);
}

TEST(AdsSampleGrid, CellsAreWholePixelsOfANineBySevenGrid) {
    struct Case {
        int width, height, cellWidth, cellHeight;
    };
    // Fractions of a pixel are dropped: 1000 / 9 = 111.1 gives 111, and 1080 / 7 = 154.3 gives
    // 154.
    for (const Case& c : {Case{900, 700, 100, 100}, Case{1000, 701, 111, 100}, Case{1920, 1080, 213, 154}}) {
        engine::Screen::SetResolution(c.width, c.height);
        Vexmo::Ads::Example::GUIGrid::Calculate();
        EXPECT_EQ(Vexmo::Ads::Example::GUIGrid::cellWidth(), c.cellWidth);
        EXPECT_EQ(Vexmo::Ads::Example::GUIGrid::cellHeight(), c.cellHeight);
    }
    engine::Screen::ResetForTesting();
    Vexmo::Ads::Example::GUIGrid::ResetForTesting();
}

}  // namespace
