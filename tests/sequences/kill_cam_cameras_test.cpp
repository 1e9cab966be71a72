// The kill-cam rig's small movers: the range-limited damped look, the plain
// look at a point, the turning death camera, the sprite that keeps its size
// on screen and the self-contained bullet mover.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/loading/startup/base_loader.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/bullet_controller.h"
#include "game/sequences/dino_camera_look.h"
#include "game/sequences/look_at.h"
#include "game/sequences/look_at_player_camera.h"
#include "game/sequences/simple_look_at.h"

namespace sequencetest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Puts each small camera or bullet component on a bare object, gives it a target and measures its
// direction, scale or distance after a known amount of time. Directions are read as yaw and pitch
// in degrees from the transform's forward vector. Some components act within the call and others
// need frames, so a test steps the engine where the component works per frame. The death camera's
// instance and events and the first-person camera are statics, which is why the game statics are
// reset before and after each test.
class KillCamCamerasTest : public ::testing::Test {
protected:
    KillCamCamerasTest() {
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
    }
    ~KillCamCamerasTest() override {
        ResetGameStatics();
        PersistentAnchor::ResetForTesting();
    }

    // Yaw of a transform's forward about the world up axis, degrees.
    static float Yaw(const engine::Transform& t) {
        const Vector3 f = t.forward();
        // Yaw is 0 along +z and 90 along +x. Straight back can read as 180 or -180, so tests of
        // that direction compare the absolute value.
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    static float Pitch(const engine::Transform& t) {
        const Vector3 f = t.forward();
        // Positive is up. The forward vector has length 1, which keeps y within the range of asin.
        return std::asin(f.y) * 57.29578f;
    }

    engine::Engine engine;
};

TEST_F(KillCamCamerasTest, SimpleLookAtFacesTheTargetWithinHalfItsRanges) {
    struct Case {
        const char* name;
        Vector3 target;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0, 0},
        {"right, inside the range", {10, 0, 10}, 45, 0},
        // Still behind after the clamped yaw, the pitch's atan2 reads 180 and clamps up.
        {"behind: both angles stop at half their range", {-1, 0, -10}, -60, 20},
        {"high: the pitch stops at half the pitch range", {0, 100, 1}, 0, 20},
        {"at the object itself: no turn", {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case starts unrotated, so no turn carries over from the case before.
        auto& look = GameObject::Create("look").AddComponent<SimpleLookAt>();
        // The first number is the pitch range and the second the yaw range, half to each side: 20
        // degrees up or down and 60 left or right. The target behind lies at a yaw of about -174
        // and stops at -60.
        look.m_RotationRange = {40, 120};
        GameObject& target = GameObject::Create("target");
        target.transform().SetPosition(c.target);
        look.SetTarget(&target.transform());
        // This turns without damping, so no frame has to run before the angles are read.
        look.InstantLookAt();
        EXPECT_NEAR(Yaw(look.transform()), c.yaw, 1e-3f);
        EXPECT_NEAR(Pitch(look.transform()), c.pitch, 1e-3f);
    }
}

TEST_F(KillCamCamerasTest, SimpleLookAtEasesTowardsTheTargetFrameByFrame) {
    auto& look = GameObject::Create("look").AddComponent<SimpleLookAt>();
    look.m_RotationRange = {70, 70};
    look.m_FollowSpeed = 0.5f;
    // The look follows in the late part of the frame, so running frames is enough to move it.
    look.updateType = engine::FollowUpdate::LateFrame;
    GameObject& target = GameObject::Create("target");
    // This target lies at a yaw of 45, outside the half range of 35, so the look settles at the
    // limit and not on the target.
    target.transform().SetPosition({10, 0, 10});
    look.SetTarget(&target.transform());
    engine.RunFrame(0.05f);
    const float early = Yaw(look.transform());
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 30) << "damped, not at once";
    engine.RunFrames(200, 0.05f);
    EXPECT_NEAR(Yaw(look.transform()), 35, 0.05f) << "settles at half the 70 degree yaw range";
}

TEST_F(KillCamCamerasTest, LookAtTurnsAtOnceAndKeepsFollowingThePoint) {
    auto& look = GameObject::Create("look").AddComponent<LookAt>();
    GameObject& point = GameObject::Create("point");
    point.transform().SetPosition({10, 0, 0});
    // SetPoint has to turn the object itself, since no frame runs before the check. The later move
    // of the point is picked up by the next frame.
    look.SetPoint(point.transform());
    EXPECT_NEAR(Yaw(look.transform()), 90, 1e-3f);
    point.transform().SetPosition({0, 0, -10});
    engine.RunFrame();
    EXPECT_NEAR(std::abs(Yaw(look.transform())), 180, 1e-3f);
}

TEST_F(KillCamCamerasTest, TheDeathCameraTurnsItsWayAndSlowsDownOnce) {
    struct Case {
        const char* name;
        float speed;
        bool clockwise;
        int sign;
    };
    for (const Case c : {Case{"still", 0, true, 0}, Case{"clockwise", 90, true, 1},
                         Case{"counter-clockwise", 90, false, -1}}) {
        SCOPED_TRACE(c.name);
        auto& look = GameObject::Create("death camera").AddComponent<DinoCameraLook>();
        look.rotateSpeed = c.speed;
        look.clockwiseDirection = c.clockwise;
        engine.RunFrames(5);
        const float yaw = Yaw(look.transform());
        if (c.sign == 0)
            EXPECT_EQ(yaw, 0);
        else
            EXPECT_GT(yaw * static_cast<float>(c.sign), 1);
    }

    auto& look = GameObject::Create("death camera").AddComponent<DinoCameraLook>();
    look.rotateSpeed = 10;
    look.slowDownSpeed = 100;  // 2 degrees per second less each 0.02 s frame
    // One frame of 0.02 s comes first, so the slow-down's first step has a known length: 100 *
    // 0.02 = 2.
    engine.RunFrame(0.02f);
    look.OnCollissionDetected();
    // The second call must not start another slow-down. With two running, the speed would read 6
    // and not 8.
    look.OnCollissionDetected();
    EXPECT_FALSE(look.rotateEnabled);
    EXPECT_NEAR(look.rotateSpeed, 8, 1e-4f) << "one slow-down, its first step at once";
    // From 8 at 2 per frame the camera stops after four frames. The remaining frames show that it
    // stays at 0 and doesn't run backwards.
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(look.rotateSpeed, 0);

    auto& backwards = GameObject::Create("death camera").AddComponent<DinoCameraLook>();
    backwards.rotateSpeed = -5;
    backwards.OnCollissionDetected();
    EXPECT_EQ(backwards.rotateSpeed, 0) << "a negative speed stops at once";
}

TEST_F(KillCamCamerasTest, TheDeathCameraStartsTheShakeAndLeavesWithTheLoadingScreen) {
    int started = 0;
    GameObject& listener = GameObject::Create("listener");
    DinoCameraLook::KillCamStartedEvent.Add(listener, [&] { ++started; });
    GameObject& cameraObject = GameObject::Create("death camera");
    auto& look = cameraObject.AddComponent<DinoCameraLook>();
    look.lookAt = &cameraObject.AddComponent<LookAt>();
    GameObject& point = GameObject::Create("P");
    point.transform().SetPosition({0, 0, 5});
    look.SetLookTarget(point.transform());
    // Setting the same point again fires the event again, so two calls give a count of 2.
    look.SetLookTarget(point.transform());
    EXPECT_EQ(started, 2);
    EXPECT_EQ(look.lookAt->point.Get(), &point.transform());
    EXPECT_EQ(DinoCameraLook::Instance.Get(), &look);

    BaseLoader::onClosed.Fire();
    // The camera removes itself when the loading screen closes, and the frame lets that
    // destruction go through.
    engine.RunFrame();
    EXPECT_EQ(DinoCameraLook::Instance.Get(), nullptr);
    BaseLoader::onClosed.Fire();  // nothing left listening, nothing destroyed twice
    engine.RunFrame();
}

TEST_F(KillCamCamerasTest, TheSpriteKeepsItsScreenSizeAndItsSizeAtTwentyUnitsWhenNearer) {
    GameObject& cameraObject = GameObject::Create("FPSCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Half of 60 is the 30 degrees in the tan below. The camera stays at the origin, so a sprite's
    // z is its distance.
    camera.fieldOfView = 60;
    CameraHolder::fpsCloseDistanceCamera = &camera;
    auto& sprite = GameObject::Create("bar").AddComponent<LookAtPlayerCamera>();
    sprite.multiplier = 0.1f;
    struct Case {
        float distance;
        float scale;  // 2 d tan(30 degrees) x 0.1, d at least 20
    };
    // At 5 units the distance counts as 20: 2 * 20 * 0.57735 * 0.1 = 2.3094. At 40 the result
    // doubles to 4.6188.
    for (const Case c : {Case{5, 2.3094f}, Case{20, 2.3094f}, Case{40, 4.6188f}}) {
        SCOPED_TRACE(c.distance);
        sprite.transform().SetPosition({0, 0, c.distance});
        engine.RunFrame();
        EXPECT_NEAR(sprite.transform().localScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(std::abs(Yaw(sprite.transform())), 180, 1e-3f) << "faces the camera";
    }
}

TEST_F(KillCamCamerasTest, TheBulletMoverEndsOnTravelledDistanceNotOnWhatRemains) {
    struct Case {
        const char* name;
        float target;
        float travelled;  // after the routine ended
    };
    // 10 units per second for 1 s of curve phase: 10 units, whatever the target.
    const Case cases[] = {{"nearer than the curve phase covers", 4, 10},
                          {"farther: cruise and end phase up to it", 25, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& mover = GameObject::Create("bullet").AddComponent<BulletController>();
        // The curve stays at 1 from time 0 to 1, so the speed is even and the distances can be
        // worked out by hand.
        mover.speedCurve = engine::AnimationCurve::Constant(0, 1, 1);
        mover.curveTime = 1;
        mover.dist = 3;
        mover.Move({0, 0, c.target});
        // 100 frames of 0.1 s make 10 s, far more than the 2.5 s that 25 units take at 10 units
        // per second.
        engine.RunFrames(100, 0.1f);
        // One frame covers 10 * 0.1 = 1 unit, so the mover may end up to a frame's travel off. The
        // extra 0.001 is for rounding.
        EXPECT_NEAR(mover.currentDistance, c.travelled, 1.001f);
        EXPECT_GE(mover.currentDistance, std::min(c.target, 10.0f));
        EXPECT_EQ(mover.currentSpeed, 10);
    }
}

}  // namespace
}  // namespace sequencetest
