// The scope's zoom level and its limits, the range guard, the scoped field of
// view following the zoom curve with smoothing, and the glass fades that
// hold the toggle until they end.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/shader.h"
#include "game/player/hud/gui_follow.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/sequences/qte_manager.h"
#include "tests/player/weapon/weapon_test_support.h"

namespace {

using weapon_testing::kFrame;
using weapon_testing::WeaponTest;

// Drives one weapon between zoom 2 and zoom 10 and reads the outcome back from the weapon, the
// first-person camera, the HUD overlay and the scope's glass. The minimum sits on the weapon, the
// maximum on its gun and the zoom curve on the gun controller, so the constructor fills in all
// three. The camera goes into a static of CameraHolder, where the tests fetch it again through
// GetFPSCam. The timed tests toggle the scope with Zoom and then step frames until isZooming,
// action or the weapon's state changes, because the toggle spreads over several frames.
class WeaponZoomTest : public WeaponTest {
protected:
    WeaponZoomTest() {
        weapon->minimalZoom = 2;
        weapon->gun.maxZoom = 10;
        GunController& controller = engine::GameObject::Create("Gun").AddComponent<GunController>();
        // The two keys lie on the zoom limits, so the expected views are known without
        // interpolating: 20 degrees at zoom 2 and 4 degrees at zoom 10.
        controller.zoomFovCurve = engine::AnimationCurve({{2, 20}, {10, 4}});
        weapon->gunController = &controller;
        engine::Camera& camera = engine::GameObject::Create("FPS").AddComponent<engine::Camera>();
        CameraHolder::fpsCloseDistanceCamera = &camera;
    }
};

// A true result means that the request was cut short or refused, not that the zoom stood still: 9
// + 2 is cut to 10 and 3 - 2 to 2, and both report true, while 4 + 1 = 5 fits and reports false.
TEST_F(WeaponZoomTest, GamepadZoomStopsAtTheLimitsAndSaysSo) {
    struct Case {
        const char* name;
        float start, delta;
        bool controlActive;
        TutorialStep step;
        float after;
        bool blocked;
    };
    const Case cases[] = {
        {"inside the range", 4, 1, true, TutorialStep::ClaimReward, 5, false},
        {"stops at the maximum", 9, 2, true, TutorialStep::ClaimReward, 10, true},
        {"stops at the minimum", 3, -2, true, TutorialStep::ClaimReward, 2, true},
        {"in-game control off", 4, 1, false, TutorialStep::ClaimReward, 4, true},
        {"before the zoom button step is done", 4, 1, true, TutorialStep::TouchZoomBtn, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->CurrentZoom(c.start);
        // Both gates are statics, so each case sets both and inherits neither from the case before
        // it.
        GameController::inGameControlActive = c.controlActive;
        TutorialManager::step = c.step;
        EXPECT_EQ(weapon->ZoomWithJoystick(c.delta), c.blocked);
        EXPECT_FLOAT_EQ(weapon->CurrentZoom(), c.after);
    }
}

TEST_F(WeaponZoomTest, KnobAndStepZoom) {
    TutorialManager::step = TutorialStep::TouchZoomKnob;
    weapon->CurrentZoom(4);
    weapon->ZoomDelta(1.5f);
    EXPECT_FLOAT_EQ(weapon->CurrentZoom(), 4) << "before the knob step is done";
    TutorialManager::step = TutorialStep::ZoomIn;
    // The size of the step doesn't matter at the limit: 4 + 100 lands on 10.
    weapon->ZoomDelta(100.0f);
    EXPECT_FLOAT_EQ(weapon->CurrentZoom(), 10);
    weapon->ZoomDelta(1);
    EXPECT_FLOAT_EQ(weapon->CurrentZoom(), 10) << "no step above the maximum";
    // Zero is not a no-op here: starting from 10 the call leaves 8, one step of 2 down.
    weapon->ZoomDelta(0);
    EXPECT_FLOAT_EQ(weapon->CurrentZoom(), 8);
}

TEST_F(WeaponZoomTest, ZoomNormalizedNeverDividesByAnEmptyRange) {
    weapon->desiredZoom = 6;
    // The value is the position within the range: (6 - 2) / (10 - 2) = 0.5.
    EXPECT_FLOAT_EQ(weapon->zoomNormalized(), 0.5f);
    // Lowering the maximum to the minimum makes the range 10 - 2 shrink to 0, and the result is
    // then pinned to 1.
    weapon->gun.maxZoom = 2;
    EXPECT_FLOAT_EQ(weapon->zoomNormalized(), 1);
    EXPECT_FALSE(std::isnan(weapon->zoomNormalized()));
}

TEST_F(WeaponZoomTest, ScopedFieldOfViewFollowsTheCurveSmoothly) {
    ZoomInFully();
    engine::Camera* camera = CameraHolder::GetFPSCam();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20) << "the scope comes up at the curve's value for zoom 2";
    weapon->CurrentZoom(10);
    // A single frame has to leave the view strictly between the old value 20 and the new target 4,
    // which shows the smoothing at work.
    engine.RunFrame(kFrame);
    EXPECT_LT(camera->fieldOfView, 20);
    EXPECT_GT(camera->fieldOfView, 4.5f) << "smoothed, not jumped";
    engine.RunFrames(120, kFrame);
    EXPECT_NEAR(camera->fieldOfView, 4, 0.05f);
    // The shader global is compared with the camera and not with 4, so what little smoothing
    // remains doesn't count as a difference.
    EXPECT_NEAR(engine::Shader::GetGlobalFloat("_CameraFOV"), camera->fieldOfView, 1e-4f);

    GUIFollow::fovChangeActive = false;
    weapon->Zoom();
    // No frame runs between the toggle and this check, so the view has to be reset inside Zoom
    // itself.
    EXPECT_FLOAT_EQ(camera->fieldOfView, weapon->zoomOutFov) << "without the follower the view jumps back";
    // The flag is a static and is put back for whatever runs next. The check above is non-fatal,
    // so this line is reached even when it fails.
    GUIFollow::fovChangeActive = true;
}

TEST_F(WeaponZoomTest, WithTheFollowerTheZoomOutBlendsTheViewBackToTheBaseView) {
    // Keys 0 to 0 and 1 to 1 make the blend start at the scoped view and end at the base view.
    weapon->fovCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    weapon->baseFOV = 48;
    ZoomInFully();
    engine::Camera* camera = CameraHolder::GetFPSCam();
    weapon->Zoom();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20) << "the scope drops, the view follows the blend";
    RunUntil([this] { return weapon->isZooming; });
    // Three frames into the blend the view must be strictly between 20 and 48.
    engine.RunFrames(3, kFrame);
    EXPECT_GT(camera->fieldOfView, 20);
    EXPECT_LT(camera->fieldOfView, weapon->baseFOV);
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    EXPECT_NEAR(camera->fieldOfView, weapon->baseFOV, 2.5f);
}

TEST_F(WeaponZoomTest, TheGlassFadeHoldsTheToggleAndStopsWithTheWeaponClock) {
    weapon->Zoom();
    RunUntil([this] { return weapon->isZooming; });
    EXPECT_TRUE(weapon->action);
    weapon->timeScale = 0;
    engine.RunFrames(120, kFrame);
    EXPECT_TRUE(weapon->action) << "a frozen weapon clock holds the fade";
    weapon->timeScale = 1;
    // RunUntil returns the number of frames it stepped, and times kFrame that gives the fade's
    // length in seconds.
    const int frames = RunUntil([this] { return !weapon->action; });
    EXPECT_NEAR(frames * kFrame, 0.45f, 0.1f);
    EXPECT_TRUE(weapon->IsInState(Weapon::WeaponState::Zoomed));
    engine.RunFrame(kFrame);
    weapon->Zoom();
    EXPECT_TRUE(weapon->action) << "a zoom-out runs until its fade ends";
    // The wait for the flag to rise comes first. Waiting for it to fall straight after Zoom could
    // end at once, before the fade had begun.
    RunUntil([this] { return weapon->isZooming; });
    RunUntil([this] { return !weapon->isZooming; });
    EXPECT_FALSE(weapon->action);
}

TEST_F(WeaponZoomTest, TheScopeRaisesTheOverlayAndGlassAndAQTELeavesItDown) {
    WeaponShootHelper* mounts = weapon->weaponShootHelper.Get();
    // The scope has to be mounted before its glass and fade are read from mounts->scope.
    mounts->SetScope(0, 1);
    const engine::GameObject* glass = mounts->scope->fakeGlass.Get();
    ASSERT_NE(glass, nullptr);
    // The overlay starts hidden, so finding it active later proves that the zoom raised it.
    GameGUI::HideScope();

    weapon->Zoom();
    RunUntil([this] { return weapon->isZooming; });
    EXPECT_TRUE(glass->activeSelf()) << "the glass shows from the start of the fade";
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Zoomed); });
    EXPECT_TRUE(GameGUI::instance->isScopeActive);
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed);
    AlphaPulse* fade = mounts->scope->alphaManager.Get();
    ASSERT_NE(fade, nullptr);
    RunUntil([this] { return !weapon->action; });
    EXPECT_NEAR(fade->GetRendererAlpha(), 0.8f, 0.03f) << "the glass fades in to 0.8";

    engine.RunFrames(30, kFrame);
    weapon->Zoom();
    // The overlay drops within the call to Zoom, whereas the glass object stays active until its
    // fade-out has finished.
    EXPECT_FALSE(GameGUI::instance->isScopeActive) << "the overlay goes with the scope";
    RunUntil([this] { return weapon->isZooming; });
    EXPECT_TRUE(glass->activeSelf()) << "the glass fades out";
    RunUntil([this] { return !weapon->isZooming; });
    EXPECT_FALSE(glass->activeSelf());
    EXPECT_LT(fade->GetRendererAlpha(), 0.03f);

    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Idle); });
    engine.RunFrames(60, kFrame);
    QTEManager::isActive = true;
    weapon->Zoom();
    // The weapon's state and the scope's status are separate: during a QTE the state still reaches
    // Zoomed while zoomStatus stays UnZoomed.
    RunUntil([this] { return weapon->IsInState(Weapon::WeaponState::Zoomed); });
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed) << "a QTE keeps the scope view down";
    EXPECT_FALSE(GameGUI::instance->isScopeActive);
}

}  // namespace
