// The look controller: targets from touch or pad input scaled by the frame
// time and the field of view, the half-way smoothing, sway, limits and wrap,
// the in-game control switch, the QTE override, and the sensitivities from
// the stored fractions.

#include "game/player/look/fps_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/app/prefs.h"
#include "engine/core/game_object.h"
#include "game/core/time_smoother.h"
#include "game/mission/game_controller.h"
#include "game/player/look/look_tuning.h"
#include "game/player/sensitivity_manager.h"
#include "game/player/weapon.h"
#include "game/sequences/hero_aim.h"
#include "tests/player/input/pad_test_support.h"

namespace {

using engine::Vector2;

constexpr float kFpsControllerFrame = 1.0f / 60.0f;
// For values that pass through the frame time, a stored fraction or a conversion to and from a
// quaternion. Results of plain halving and clamping are compared more strictly.
constexpr float kTolerance = 1e-4f;

// A rig with a look controller, plus a hero that takes the pitch and a sway source held still. The
// pad fixture beneath it clears the game statics before and after, so the control switch set here
// does not reach other tests.
class FPSControllerTest : public pad_testing::PadTest {
protected:
    FPSControllerTest() {
        GameController::inGameControlActive = true;  // a running mission
        engine::GameObject& rig = engine::GameObject::Create("Rig");
        look = &rig.AddComponent<FPSController>();
        hero = &engine::GameObject::Create("Hero").AddComponent<HeroAim>();
        look->heroAim = engine::Ref<HeroAim>(*hero);
        engine::GameObject& swayHost = engine::GameObject::Create("Sway");
        sway = &swayHost.AddComponent<CamSway>();
        sway->SetEnabled(false);  // the tests set its noise themselves
        look->swayController = engine::Ref<CamSway>(*sway);
        look->Init();
        engine.RunFrame(kFpsControllerFrame);
        // Four different sensitivities and a field-of-view factor of 2, so that swapping an axis,
        // mixing up touch and pad or dropping the factor changes the product.
        look->sensitivityX = 3;
        look->sensitivityY = 4;
        look->padSensitivityX = 5;
        look->padSensitivityY = 6;
        look->SetSensitivityFOV(2);
    }

    // The frame time the look controller will use in the next frame.
    [[nodiscard]] static float NextDt() { return Vexmo::TimeSmoother::Instance()->SmoothDeltaTime(); }

    FPSController* look = nullptr;
    HeroAim* hero = nullptr;
    CamSway* sway = nullptr;
};

TEST_F(FPSControllerTest, TargetsFollowTouchOrPadScaledByFrameTimeAndFieldOfView) {
    struct Case {
        const char* name;
        Vector2 touch, pad, noise;
        // Expected change of the yaw and pitch targets, per frame time; the
        // sway's share is added apart.
        float yawPerDt, pitchPerDt, yawSway, pitchSway;
    };
    // With touch (1, 0.5) the yaw target moves by 3 x 1 x 2 = 6 per unit of frame time and the
    // pitch by -4 x 0.5 x 2 = -4. The sway is not scaled by the frame time: noise (0.2, 0.5) adds
    // 0.2 to the yaw and 0.5 x 0.4 = 0.2 to the pitch, or takes that 0.2 off with the pad.
    const Case cases[] = {
        {"touch: sensitivity x movement x field of view", {1, 0.5f}, {}, {}, 3 * 1 * 2, -4 * 0.5f * 2, 0, 0},
        {"a pad of length exactly 0.1 counts as none", {1, 0}, {0.1f, 0}, {}, 3 * 2, 0, 0, 0},
        {"a pad above the dead zone wins the frame",
         {1, 1},
         {0.5f, 0.5f},
         {},
         5 * 0.5f * 2,
         6 * -0.5f * 2,
         0,
         0},
        {"sway enters the yaw in full and the pitch at 0.4 on the touch path",
         {},
         {},
         {0.2f, 0.5f},
         0,
         0,
         0.2f,
         0.2f},
        {"and is taken off the pitch on the pad path",
         {},
         {0.5f, 0},
         {0.2f, 0.5f},
         5 * 0.5f * 2,
         0,
         0.2f,
         -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        look->ResetToDefault();
        // Clearing the remembered noise too keeps one case's sway out of the next, so the expected
        // share is the whole noise value.
        look->lastNoiseValue = Vector2::zero();
        look->Noise = c.noise != Vector2::zero();
        sway->noise = c.noise;
        // Both inputs are given in every case, so the controller itself has to choose between
        // them; the pad's length decides.
        look->Aim(c.touch);
        look->AimGamePad(c.pad);
        // Must be read before the frame runs, because running it gives the smoother a new sample
        // and may change the value.
        const float dt = NextDt();
        engine.RunFrame(kFpsControllerFrame);
        // The targets are checked and not the angles, since an angle covers just half the distance
        // to its target in a frame.
        EXPECT_NEAR(look->rotYTemp, c.yawPerDt * dt + c.yawSway, kTolerance);
        EXPECT_NEAR(look->rotXTemp, c.pitchPerDt * dt + c.pitchSway, kTolerance);
    }
}

TEST_F(FPSControllerTest, TheAngleTakesHalfTheRemainingDistanceEachFrame) {
    look->rotYTemp = 16;
    look->rotXTemp = -8;
    // From 0 towards 16 the steps are 8, 4, 2 and 1. The pitch does the same towards -8: -4, -6,
    // -7, -7.5. The yaw is then 15 - 16 = -1 from its target.
    const float expectedYaw[] = {8, 12, 14, 15};
    for (float yaw : expectedYaw) {
        engine.RunFrame(kFpsControllerFrame);
        EXPECT_FLOAT_EQ(look->rotY, yaw);
    }
    EXPECT_FLOAT_EQ(look->rotX, -7.5f);
    EXPECT_FLOAT_EQ(look->GetLastRot().y, -1) << "what the smoothing left: yaw minus target";
    // The two angles go to different objects: the pitch is handed to the hero, while the rig
    // itself turns by the yaw.
    EXPECT_FLOAT_EQ(hero->xAngle, -7.5f);
    EXPECT_NEAR(look->transform().localEulerAngles().y, 15, kTolerance);
}

TEST_F(FPSControllerTest, LimitsClampAndTheYawWraps) {
    struct Case {
        const char* name;
        std::function<void(FPSController&)> set;
        float rotY, rotYTemp, rotX, rotXTemp;
    };
    // Smoothing comes before the limits. From 350 towards 370 the half-way point is 360, which
    // snaps to 0. A yaw target of 100 gives 50, cut to 30, and a pitch target of -50 gives -25,
    // cut to -10. A pitch target of 370 first gives 185, cut to 60, while the target itself wraps
    // to 10.
    const Case cases[] = {
        {"a yaw reaching 360 snaps both angles to 0",
         [](FPSController& c) {
             c.rotY = 350;
             c.rotYTemp = 370;
         },
         0, 0, 0, 0},
        {"the aim area clamps the yaw and its target",
         [](FPSController& c) {
             c.SetAimArea(-30, 30, -10, 10);
             c.rotYTemp = 100;
             c.rotXTemp = -50;
         },
         30, 30, -10, -10},
        {"a pitch target of 370 wraps once to 10 before the clamp",
         [](FPSController& c) { c.rotXTemp = 370; }, 0, 0, 60, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case, as the narrow aim area of the second one would otherwise cut
        // the third one's pitch at 10 and not at 60.
        look->ResetToDefault();
        c.set(*look);
        engine.RunFrame(kFpsControllerFrame);
        EXPECT_FLOAT_EQ(look->rotY, c.rotY);
        EXPECT_FLOAT_EQ(look->rotYTemp, c.rotYTemp);
        EXPECT_FLOAT_EQ(look->rotX, c.rotX);
        EXPECT_FLOAT_EQ(look->rotXTemp, c.rotXTemp);
    }
    look->ResetToDefault();
    EXPECT_EQ(look->maximumX, 360) << "a reset restores the base limits";
    // 400 wraps to 40, and the target is set along with the angle; otherwise the smoothing would
    // turn the look away again in the next frame.
    look->SetRotationY(400);
    EXPECT_FLOAT_EQ(look->GetRotationY(), 40);
    EXPECT_FLOAT_EQ(look->rotYTemp, 40);
}

TEST_F(FPSControllerTest, WithControlOffNothingTurnsAndNoInputIsKeptForLater) {
    look->rotYTemp = 10;
    GameController::inGameControlActive = false;
    look->Aim({5, 5});
    look->AimGamePad({1, 1});
    EXPECT_EQ(look->mouseDirection, Vector2::zero());
    EXPECT_EQ(look->gamePadDir, Vector2::zero());
    const engine::Quaternion before = look->transform().localRotation();
    engine.RunFrame(kFpsControllerFrame);
    EXPECT_FLOAT_EQ(look->rotY, 5);
    // The angle still takes its half step to 5, but the target of 10 is given up. That is why the
    // yaw stays at 5 once control returns, where a kept target would pull it on.
    EXPECT_FLOAT_EQ(look->rotYTemp, 5) << "the target takes the actual angle";
    EXPECT_EQ(look->transform().localRotation(), before);

    GameController::inGameControlActive = true;
    engine.RunFrames(3, kFpsControllerFrame);
    EXPECT_FLOAT_EQ(look->rotY, 5);
}

TEST_F(FPSControllerTest, RefusedAimClearsOnlyItsOwnDirection) {
    look->Aim({1, 2});
    look->AimGamePad({0.5f, 0.5f});
    EXPECT_EQ(look->gamePadDir, (Vector2{0.5f, -0.5f})) << "the pad's y is turned over";
    look->DisableAim();
    // A refused call sets its own direction to zero and leaves the other device's alone, so the
    // pad's value lasts until `AimGamePad` is refused as well.
    look->Aim({3, 3});
    EXPECT_EQ(look->mouseDirection, Vector2::zero());
    EXPECT_EQ(look->gamePadDir, (Vector2{0.5f, -0.5f}));
    look->AimGamePad({1, 1});
    EXPECT_EQ(look->gamePadDir, Vector2::zero());
}

TEST_F(FPSControllerTest, AQTEFreezesTheLookAndHandsBackTheRigsAngles) {
    look->ForceQteRotation();
    // Without the freeze this target would bring the yaw to 10 in one frame.
    look->rotYTemp = 20;
    engine.RunFrame(kFpsControllerFrame);
    EXPECT_FLOAT_EQ(look->rotY, 0);
    // The maximum of 90 matters for the next step: 300 lies above it and becomes 300 - 360 = -60,
    // which is inside the area. The pitch is taken from the hero, not from the rig.
    look->SetAimArea(-90, 90, -60, 60);
    look->transform().SetLocalEulerAngles({0, 300, 0});
    hero->xAngle = 12;
    look->DisableQteRotation();
    EXPECT_FALSE(look->qteRotateEnabled);
    EXPECT_NEAR(look->rotY, -60, kTolerance) << "a yaw above the maximum is taken minus 360";
    EXPECT_FLOAT_EQ(look->rotX, 12);
    EXPECT_FLOAT_EQ(look->rotXTemp, 12);
}

TEST_F(FPSControllerTest, TheScopedSwaySpeedFollowsTheZoom) {
    engine::GameObject& gun = engine::GameObject::Create("Weapon");
    Weapon& weapon = gun.AddComponent<Weapon>();
    weapon.minimalZoom = 2;
    weapon.gun.maxZoom = 10;
    Weapon::instance = engine::Ref<Weapon>(weapon);
    look->minGunSwaySpeed = 0.4f;
    look->maxGunSwaySpeed = 1.2f;
    look->Noise = true;
    struct Case {
        const char* name;
        float zoom, speed;
    };
    // Zoom 2 to 10 maps to speed 0.4 to 1.2, or 0.1 for each step of zoom. The line is not cut off
    // at the top: 14 gives 0.4 + 12 x 0.1 = 1.6.
    const Case cases[] = {
        {"at the lowest zoom", 2, 0.4f}, {"at the gun's highest", 10, 1.2f}, {"beyond it", 14, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon.currentZoom = c.zoom;
        engine.RunFrame(kFpsControllerFrame);
        EXPECT_NEAR(sway->m_SwaySpeed, c.speed, kTolerance);
    }
    look->Noise = false;
    engine.RunFrame(kFpsControllerFrame);
    EXPECT_EQ(sway->m_SwaySpeed, 0);
    Weapon::instance = {};
}

TEST_F(FPSControllerTest, SensitivitiesComeFromTheStoredFractions) {
    SensitivityManager::minSensitivity = 10;
    SensitivityManager::maxSensitivity = 30;
    // Read from the tuning, as are the pad's limits below, so a changed tuning value does not
    // break the test.
    const float xToY = kXToYMultiplier.Get();
    struct Case {
        const char* name;
        float stored;  // NaN: nothing stored
        float fraction;
    };
    // With limits 10 and 30 the horizontal sensitivity is 10 + 20 x fraction: 20 with nothing
    // stored, 29.98 for 0.999, 30 for 1.7 and 10 for -3.
    const Case cases[] = {
        {"nothing stored: the middle", std::nanf(""), 0.5f},
        {"a stored 0.999", 0.999f, 0.999f},
        {"a stored 1.7 counts as 1", 1.7f, 1},
        {"a negative value counts as 0", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        if (!std::isnan(c.stored)) {
            engine::Prefs::SetFloat("Sensitivity", c.stored);
            engine::Prefs::SetFloat("SensitivityGamePad", c.stored);
        }
        look->RefreshSensitivity();
        EXPECT_NEAR(look->sensitivityX, 10 + 20 * c.fraction, kTolerance);
        EXPECT_NEAR(look->sensitivityY, xToY * look->sensitivityX, kTolerance);
        const float padLow = kMinGamepadSensitivity.Get();
        const float padHigh = kMaxGamepadSensitivity.Get();
        EXPECT_NEAR(look->padSensitivityX, padLow + (padHigh - padLow) * c.fraction, kTolerance);
        EXPECT_NEAR(look->padSensitivityY, xToY * look->padSensitivityX, kTolerance);
    }
    // Stored apart from the table, where NaN already means that nothing is stored.
    engine::Prefs::SetFloat("Sensitivity", std::nanf(""));
    EXPECT_FLOAT_EQ(SensitivityManager::StoredFraction("Sensitivity"), 0.5f)
        << "a stored NaN reads as the middle";
}

}  // namespace
