// The look's companions: the scope follower that lags behind the aim, the
// sway sources, and the two aim markers.

#include <gtest/gtest.h>

#include <cmath>

#include "content/code/content_pack.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/sdk/dorvik_pad.h"
#include "game/player/hud/game_gui.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/look/aim_control.h"
#include "game/player/look/aim_helper.h"
#include "game/player/look/follow.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/mouse_event_supressor.h"
#include "game/player/look/my_shake.h"
#include "game/player/look/noise_setter.h"
#include "game/player/options.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Long, round steps keep the sums below easy: five frames are 0.25 s and ten are 0.5 s.
constexpr float kLookCompanionsFrame = 0.05f;

class LookCompanionsTest : public pad_testing::PadTest {
protected:
    LookCompanionsTest() { content::RegisterContent(); }
};

TEST_F(LookCompanionsTest, TheScopeOverlayLagsAgainstTheAimOnlyWhileTheScopeIsShown) {
    auto& hud = engine::GameObject::Create("HUD").AddComponent<GameGUI>();
    GameGUI::instance = engine::Ref<GameGUI>(hud);
    engine::GameObject::Create("Rig").AddComponent<FPSController>().Init();
    engine::GameObject& overlay = engine::GameObject::Create("Scope");
    // The depth of 7 is there to be kept: the drift may change x and y but must leave z alone.
    overlay.transform().SetLocalPosition({0, 0, 7});
    auto& follow = overlay.AddComponent<Follow>();

    hud.isScopeActive = false;
    for (int i = 0; i < 5; ++i) {
        // The aim point gathers these movements even while the scope is hidden; it is just the
        // overlay that holds still. The signs differ by axis: an aim of (1, 0.5) pushes the point
        // to negative x and positive y.
        Follow::AimMoved({1, 0.5f});
        engine.RunFrame(kLookCompanionsFrame);
    }
    EXPECT_LT(follow.virtualAimPos.x, 0) << "the aim point is pushed against the aim";
    EXPECT_GT(follow.virtualAimPos.y, 0);
    EXPECT_EQ(overlay.transform().localPosition(), (Vector3{0, 0, 7})) << "no scope, no drift";

    hud.isScopeActive = true;
    // No new aim movement is reported here, so the overlay moves solely because of the aim point
    // gathered before the scope was shown.
    engine.RunFrames(5, kLookCompanionsFrame);
    EXPECT_LT(overlay.transform().localPosition().x, 0);
    EXPECT_GT(overlay.transform().localPosition().y, 0);
    EXPECT_EQ(overlay.transform().localPosition().z, 7);

    follow.allowAimFollow = false;
    const Vector2 held = follow.virtualAimPos;
    // The check follows without a frame in between, so it is the call itself that must ignore the
    // movement while following is off.
    Follow::AimMoved({-1, 0});
    EXPECT_EQ(follow.virtualAimPos, held);
}

TEST_F(LookCompanionsTest, SwayNoiseStaysWithinHalfItsAmountAndNoiseSetterAppliesIt) {
    engine::GameObject& source = engine::GameObject::Create("Shake");
    auto& shake = source.AddComponent<MyShake>();
    shake.m_SwaySpeed = 2;
    // An amount of 0.5 bounds each axis of the noise to 0.25 either way, the limit checked in the
    // loop.
    shake.m_BaseSwayAmount = 0.5f;
    auto& offset = engine::GameObject::Create("Offset").AddComponent<NoiseSetter>();
    offset.shake = engine::Ref<MyShake>(shake);
    offset.multiplier = 2;
    auto& turn = engine::GameObject::Create("Turn").AddComponent<NoiseSetter>();
    turn.shake = engine::Ref<MyShake>(shake);
    turn.rot = true;
    // The bounds alone would also pass for a source that never moved, so movement is recorded
    // separately.
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        engine.RunFrame(kLookCompanionsFrame);
        EXPECT_LE(std::fabs(shake.noise.x), 0.25f);
        EXPECT_LE(std::fabs(shake.noise.y), 0.25f);
        moved = moved || shake.noise != Vector2::zero();
    }
    EXPECT_TRUE(moved);
    // The source's clock runs at the sway speed: 2 x 40 x 0.05 s = 4.
    EXPECT_NEAR(shake.time, 2 * 40 * kLookCompanionsFrame, 1e-4f);
    // Both setters ran after the source's last step of the frame.
    EXPECT_NEAR(offset.transform().localPosition().x, 2 * shake.noise.x, 1e-5f);
    EXPECT_NEAR(offset.transform().localPosition().y, 2 * shake.noise.y, 1e-5f);
    // In rotation mode x and y become the angles about those axes, and the roll is their average:
    // noise (0.2, 0.1) would give a roll of 0.15.
    const engine::Quaternion expected =
        engine::Quaternion::Euler(shake.noise.x, shake.noise.y, (shake.noise.x + shake.noise.y) * 0.5f);
    EXPECT_LT(engine::Quaternion::Angle(turn.transform().localRotation(), expected), 1e-2f);
}

TEST_F(LookCompanionsTest, AimControlFollowsTheBoundAxesAndPausesForTheRebindWindow) {
    engine::GameObject& marker = engine::GameObject::Create("Marker");
    marker.transform().SetPosition({1, 2, 0});
    auto& control = marker.AddComponent<AimControl>();
    engine::DorvikPad::SetAxis("Axis4", 1);
    engine::DorvikPad::SetAxis("Axis5", -0.5f);
    engine.RunFrame(kLookCompanionsFrame);
    EXPECT_EQ(marker.transform().position(), (Vector3{1, 2, 0})) << "not moved before a configuration is set";

    Options::SetConfiguration(pad_testing::Bindings());  // AimX on Axis4, AimY on Axis5
    engine.RunFrame(kLookCompanionsFrame);
    // One frame moves the marker by 0.4 for a full axis, which is 8 units a second over 0.05 s.
    // Axis4 at 1 takes x from 1 to 1.4, and Axis5 at -0.5 takes y from 2 to 1.8.
    EXPECT_EQ(marker.transform().position(), (Vector3{1.4f, 1.8f, 0}));

    Options::SetAxis(GameInputAxis::AimX, InputAxis::Axis9);
    EXPECT_EQ(control.x, "Axis9");
    // Axis5 is still at -0.5, so without the pause y would drop to 1.6 in the next frame.
    InputRebindWindow::isEnabled = true;
    engine.RunFrame(kLookCompanionsFrame);
    EXPECT_EQ(marker.transform().position(), (Vector3{1.4f, 1.8f, 0}));
}

TEST_F(LookCompanionsTest, AimHelperReturnsToItsStartOnceTheHoldOffRunsOut) {
    engine::GameObject& marker = engine::GameObject::Create("Helper");
    auto& helper = marker.AddComponent<AimHelper>();
    helper.Init();
    helper.SetStartPos({0, 0, 0});
    helper.StartAim();
    helper.AddBuffor(0.5f);  // 0.25 s at 2 a second
    marker.transform().SetPosition({1, 0, 0});
    // Five frames use up exactly the 0.25 s of the hold-off, so the marker must not have moved by
    // their end.
    engine.RunFrames(5, kLookCompanionsFrame);
    EXPECT_EQ(marker.transform().position().x, 1) << "held while the hold-off lasts";
    engine.RunFrames(10, kLookCompanionsFrame);
    const float x = marker.transform().position().x;
    EXPECT_LT(x, 1);
    // Ten frames are 0.5 s, so the marker may have covered at most half of `maxSpeed`; the small
    // allowance is for rounding.
    EXPECT_GE(x, 1 - 10 * kLookCompanionsFrame * helper.maxSpeed - 1e-4f) << "no faster than its speed limit";
    // An addition beyond the maximum is cut to `maxBuffor`, so repeated calls cannot hold the
    // marker back without end.
    helper.AddBuffor(5);
    EXPECT_EQ(helper.buffor, helper.maxBuffor);
    helper.StopAim();
    EXPECT_FALSE(marker.activeSelf());
}

// The suppressor outlives the scene it starts in; the scene's own objects go.
TEST_F(LookCompanionsTest, ThePointerEventSuppressorSurvivesSceneChanges) {
    engine::SceneManager::RegisterScene("WithSuppressor", [] {
        engine::GameObject::Create("Suppressor").AddComponent<MouseEventSupressor>();
        engine::GameObject::Create("SceneObject");
    });
    engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("NextObject"); });
    engine::SceneManager::LoadScene("WithSuppressor");
    // The suppressor needs a frame in its first scene to start before the next load replaces that
    // scene.
    engine.RunFrame(kLookCompanionsFrame);
    engine::SceneManager::LoadScene("Next");
    engine.RunFrame(kLookCompanionsFrame);
    EXPECT_TRUE(engine::GameObject::Find("Suppressor"));
    // The new object proves that the second scene was loaded, and the missing one that the load
    // cleared the first. Without both, finding the suppressor would say nothing about its
    // survival.
    EXPECT_TRUE(engine::GameObject::Find("NextObject"));
    EXPECT_FALSE(engine::GameObject::Find("SceneObject"));
}

}  // namespace
