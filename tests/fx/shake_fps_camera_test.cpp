// The first-person camera set-up's shakes: strengths by gun group and screen
// shape, the hip-shot kick, the kill-cam shake and the death shake by the
// kill's distance, each holding while the Global timeline is stopped.

#include "game/fx/shake/shake_fps_camera.h"

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/app/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/player/weapon.h"
#include "game/sequences/dino_camera_look.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Timelines = TimeManager::Timelines;
// Builds a first-person set-up from a tagged camera, a weapon and a shaker, then fires the game's
// static events and measures how far the camera, the weapon or the kill camera is moved.
// Weapon::InitEvent comes first where strengths are needed, because it works them out for the
// equipped gun and the screen. A shake takes its first step inside Fire, so offsets can be checked
// before a frame runs. The frame length here turns shake times into frame counts: a shake of 0.5 s
// lasts ten frames.
constexpr float kShakeFpsCameraFrame = 0.05f;

// The curves and factors are simple numbers so that expected offsets can be worked out by hand.
// Screen and Device are static, so they are reset on the way out as well as set on the way in.
class ShakeFPSCameraTest : public FxTest {
protected:
    ShakeFPSCameraTest() {
        engine::Screen::SetResolution(1920, 1080);
        // Goes with the resolution changes in these tests, so that nothing Device keeps from an
        // earlier screen reaches the next check.
        Device::ResetForTesting();
        engine::GameObject& cameraObject = engine::GameObject::Create("FPSCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& gun = engine::GameObject::Create("Weapon");
        // The rest position is away from zero, so a weapon put back at the origin would not pass
        // for one returned to its place.
        gun.transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
        weapon = &gun.AddComponent<Weapon>();
        Weapon::instance = weapon;
        weapon->gun.gunID = 3;
        shaker = &engine::GameObject::Create("Shakes").AddComponent<ShakeFPSCamera>();
        // Group g sits at index g - 1, and its 16:9 value is 10 above its 4:3 value. Gun 3 reads
        // index 2 and gives 3 or 13, so a result shows both the group and the screen shape used.
        for (size_t i = 0; i < ShakeFPSCamera::kGunGroups; ++i) {
            shaker->CurveShootWeapon_4_3[i] = static_cast<float>(i + 1);        // 1..14
            shaker->CurveShootZoomWeapon_16_9[i] = static_cast<float>(i + 11);  // 11..24
        }
        // Falls from 1 to 0 over the normalised time, so a shot is strongest at its first step.
        shaker->defaultCurveShootFPS = engine::AnimationCurve::Linear(0, 1, 1, 0);
        shaker->defaultCurveShootTime = 0.5f;
        // Flat curves make the death shake the same at any moment. X is 1 and Y is 2, so the
        // camera's vertical offset is twice the horizontal one.
        shaker->defaultCurveShootKillBigCamX = engine::AnimationCurve::Constant(0, 1, 1);
        shaker->defaultCurveShootKillBigCamY = engine::AnimationCurve::Constant(0, 1, 2);
        shaker->force = engine::AnimationCurve::Constant(0, 1, 1);
        shaker->boundsForce = 1;
        shaker->weaponForce = 0.5f;
        // The two kills tested, at 20 and 150, lie on either side of this limit.
        shaker->maxDistanceShakeDeath = 100;
        shaker->defaultCurveShootKillBigTime = 0.5f;
    }
    ~ShakeFPSCameraTest() override {
        engine::Screen::ResetForTesting();
        Device::ResetForTesting();
    }

    engine::Camera* camera = nullptr;
    Weapon* weapon = nullptr;
    ShakeFPSCamera* shaker = nullptr;
};

TEST_F(ShakeFPSCameraTest, TheShotStrengthFollowsTheGunGroupAndTheScreenShape) {
    struct Case {
        const char* name;
        int width, height;
        bool debug;
        int debugGun;
        int equipped;
        float expected;
    };
    // In the 16:9 rows the answer is the group plus 10, in the 4:3 rows the group itself. 2400 by
    // 1080 is about 2.22 and 1400 by 1080 about 1.30, both outside the two shapes, and the
    // strength stays at the nearer end. Group 20 falls back to group 1, which gives 11.
    const Case cases[] = {
        {"16:9 takes the 16:9 value", 1920, 1080, false, 0, 3, 13},
        {"wider than 16:9 too", 2400, 1080, false, 0, 3, 13},
        {"below 4:3 takes the 4:3 value", 1400, 1080, false, 0, 3, 3},
        {"narrower than 4:3 too", 1080, 1080, false, 0, 3, 3},
        {"a debug gun wins", 1920, 1080, true, 7, 3, 17},
        {"a debug gun of 0 is ignored", 1920, 1080, true, 0, 5, 15},
        {"a debug gun of 15 is ignored", 1920, 1080, true, 15, 5, 15},
        {"group 1 itself", 1920, 1080, false, 0, 1, 11},
        {"a group outside 2..14 takes group 1", 1920, 1080, false, 0, 20, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        Device::ResetForTesting();
        shaker->DebugMode = c.debug;
        shaker->GunID = c.debugGun;
        weapon->gun.gunID = c.equipped;
        EXPECT_NEAR(shaker->getFov(), c.expected, 1e-4f);
    }
    // Just inside the range the strength starts to blend, so it is no longer exactly 3. A straight
    // blend from 3 at 1.333 to 13 at 16:9 gives about 3.0075, which fits the narrow window checked
    // below.
    engine::Screen::SetResolution(1600, 1200);  // exactly 4:3 = 1.3333..., a hair above 1.333
    Device::ResetForTesting();
    shaker->DebugMode = false;
    weapon->gun.gunID = 3;
    EXPECT_GT(shaker->getFov(), 3.0f);
    EXPECT_LT(shaker->getFov(), 3.01f);
}

// The zoom status at the moment of PostShoot decides whether the view is kicked, so it is set
// before each shot.
TEST_F(ShakeFPSCameraTest, AHipShotKicksTheViewAndAScopedShotOnlyPlaysTheZoomClip) {
    Weapon::InitEvent.Fire();
    EXPECT_NEAR(shaker->fov, 13.0f, 1e-4f);
    weapon->zoomStatus(ZoomStatus::Zoomed);
    Weapon::PostShoot.Fire();
    // 60 is the field of view the camera was created with; the fixture never sets it.
    EXPECT_EQ(camera->fieldOfView, 60.0f) << "scoped: no kick";

    weapon->zoomStatus(ZoomStatus::UnZoomed);
    Weapon::PostShoot.Fire();
    EXPECT_NEAR(camera->fieldOfView, Global::fpsCameraFOV() + 13.0f, 1e-3f)
        << "the kick starts at full strength";
    // Twenty frames are 1 s, twice the length of the kick, so it is well over. The curve gives 0.1
    // at its last step, which leaves 1.3 of the 13 on the view.
    engine.RunFrames(20, kShakeFpsCameraFrame);
    // The last step ran at t = 0.9 (0.05 s frames over 0.5 s), and the view keeps it.
    EXPECT_NEAR(camera->fieldOfView, Global::fpsCameraFOV() + 13.0f * 0.1f, 1e-3f)
        << "it dies away along its curve";
}

// The kill's distance and size are read from static fields when the event fires. The camera and
// the weapon are moved together, and the weapon's drop is the horizontal offset times weaponForce.
TEST_F(ShakeFPSCameraTest, TheDeathShakeScalesWithTheKillAndReturnsTheWeapon) {
    Weapon::InitEvent.Fire();
    const engine::Vector3 start = weapon->transform().localPosition();
    struct Case {
        const char* name;
        float distance;
        float expectedX;  // fovDeath (0.5) x curve (1) x force (1) x size (2) x boundsForce (1)
    };
    // At distance 20 the offset is 0.5 x 1 x 1 x 2 x 1 = 1, so the camera moves to x 1 and y 2 and
    // the weapon drops by 0.5, from -0.3 to -0.8. At 150 all of these are 0.
    const Case cases[] = {{"a near kill", 20, 1.0f}, {"a kill beyond the limit", 150, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be written before the event, which carries no arguments.
        EnemyDetect::lastHitDistance = c.distance;
        EnemyDetect::lastboundsSize = 2;
        EnemyEventReceiver::ShakeDeathEvent.Fire();
        EXPECT_NEAR(camera->transform().localPosition().x, c.expectedX, 1e-5f);
        EXPECT_NEAR(camera->transform().localPosition().y, 2 * c.expectedX, 1e-5f);
        EXPECT_NEAR(weapon->transform().localPosition().y, start.y - c.expectedX * 0.5f, 1e-5f);

        TimeManager::Instance()->StopTime(Timelines::Global);
        // Forty frames are 2 s, four times the shake's length, so a shake that kept running would
        // have ended and returned the weapon.
        engine.RunFrames(40, kShakeFpsCameraFrame);
        EXPECT_NEAR(weapon->transform().localPosition().y, start.y - c.expectedX * 0.5f, 1e-5f)
            << "held while the Global timeline is stopped";
        TimeManager::Instance()->StartTime(Timelines::Global);
        // Twelve frames are 0.6 s, enough for the whole 0.5 s to run once time moves again.
        engine.RunFrames(12, kShakeFpsCameraFrame);
        // The comparison is exact because the next case measures from the same start, and a
        // leftover offset would shift its result.
        EXPECT_EQ(weapon->transform().localPosition(), start) << "the weapon goes back when the shake ends";
    }
}

// The shaker is told of the kill camera by the event alone and takes the transform from
// look.shake, which therefore has to be set before the event.
TEST_F(ShakeFPSCameraTest, TheKillCamShakeMovesTheDeathCameraAndLetsGo) {
    engine::GameObject& rig = engine::GameObject::Create("DeathCamera");
    DinoCameraLook& look = rig.AddComponent<DinoCameraLook>();
    engine::GameObject& shaken = engine::GameObject::Create("Shake");
    look.shake = &shaken.transform();
    shaker->defaultCurveShootKillCamX = engine::AnimationCurve::Constant(0, 1, 3);
    shaker->defaultCurveShootKillCamY = engine::AnimationCurve::Constant(0, 1, -1);
    shaker->defaultCurveShootKillTime = 0.2f;
    Weapon::InitEvent.Fire();  // fovKillCam 0.5 on any screen
    DinoCameraLook::KillCamStartedEvent.Fire();
    EXPECT_EQ(shaker->KillCam.Get(), &shaken.transform());
    // The strength of 0.5 times the curves' 3 and -1 gives 1.5 and -0.5.
    EXPECT_EQ(shaken.transform().localPosition(), engine::Vector3(1.5f, -0.5f, 0));
    // Six frames are 0.3 s, past the end of the 0.2 s shake.
    engine.RunFrames(6, kShakeFpsCameraFrame);
    EXPECT_FALSE(shaker->KillCam) << "the shake lets go of the camera when it ends";
    EXPECT_EQ(shaken.transform().localPosition(), engine::Vector3(1.5f, -0.5f, 0))
        << "which keeps its last offset";
}

}  // namespace
}  // namespace fxtest
