// The camera sway, the dolly-zoom framing and the rotation follower.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/fx/camera/cam_sway.h"
#include "game/fx/camera/camera_fov_calc.h"
#include "game/fx/camera/rotation_follow.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using Timelines = TimeManager::Timelines;

// These tests drive three camera components with known inputs and compare the numbers they leave
// behind. The sway is stepped by hand through FollowTarget, while the framing and rotation
// components run through whole engine frames. The time manager is shared by the sway tests, since
// the sway takes its speed from the Global timeline.
class CameraHelpersTest : public FxTest {
protected:
    // Returns a sway that is already enabled, so it has joined the Global timeline by the time a
    // test sees it. OnRequest leaves the stepping to the test's own FollowTarget calls, which
    // makes the expected times exact sums.
    CamSway& MakeSway() {
        engine::GameObject& target = engine::GameObject::Create("Aim");
        target.transform().SetPosition({0, 0, 10});
        auto& sway = engine::GameObject::Create("Sway").AddComponent<CamSway>();
        sway.SetTarget(&target.transform());
        sway.updateType = engine::FollowUpdate::OnRequest;
        return sway;
    }
};

TEST_F(CameraHelpersTest, TheSwayDriftsWithTheGlobalTimelineAndFreezesWithIt) {
    CamSway& sway = MakeSway();
    // A step of 0.5 s adds 0.25 to the sway's time, so at scale 1 its clock runs at half the step
    // length. The later expectations build on this rate.
    sway.FollowTarget(0.5f);
    EXPECT_FLOAT_EQ(sway.time, 0.25f);
    EXPECT_LE(std::fabs(sway.noise.x), 0.25f);

    TimeManager::Instance()->StopTime(Timelines::Global);
    EXPECT_EQ(sway.speedMult, 0.0f);
    // The noise is saved after the stop and before the next step, so the comparison shows that a
    // step at speed 0 neither advances the time nor moves the noise.
    const engine::Vector2 frozen = sway.noise;
    sway.FollowTarget(0.5f);
    EXPECT_EQ(sway.time, 0.25f);
    EXPECT_EQ(sway.noise, frozen);

    TimeManager::Instance()->StartTime(Timelines::Global);
    TimeManager::Instance()->SetTimeScale(Timelines::Global, 0.5f);
    sway.FollowTarget(0.5f);
    // The stopped step added nothing, so the sum goes on from 0.25. At scale 0.5 the step adds 0.5
    // x 0.5 x 0.5 = 0.125, giving 0.375.
    EXPECT_FLOAT_EQ(sway.time, 0.375f);

    sway.m_SwaySpeed = 0;
    const engine::Vector2 kept = sway.noise;
    sway.FollowTarget(0.5f);
    EXPECT_EQ(sway.noise, kept) << "a speed of 0 leaves the sway where it is";
}

TEST_F(CameraHelpersTest, TheSwayLeavesItsTimelineWhenSwitchedOffButNotWhileQuitting) {
    CamSway& sway = MakeSway();
    TimeManager& time = *TimeManager::Instance();
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 1u);
    sway.SetEnabled(false);
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 0u);
    sway.SetEnabled(true);
    // Re-enabling joins the timeline again, and after OnQuit a switch-off no longer leaves it. The
    // final count of 1 therefore needs both: without the rejoin, or with a removal during
    // quitting, it would be 0.
    sway.OnQuit();
    sway.SetEnabled(false);
    EXPECT_EQ(time.FollowerCount(Timelines::Global), 1u);
}

TEST_F(CameraHelpersTest, TheFramingFormulasAreInversesOfEachOther) {
    struct Case {
        float height;
        float distance;
    };
    const Case cases[] = {{2, 5}, {10, 3}, {0.5f, 40}};
    for (const Case& c : cases) {
        const float fov = CameraFovCalc::FOVForHeightAndDistance(c.height, c.distance);
        // The tolerance grows with the distance, because the rounding error of a float does too:
        // 0.00003 at distance 3 and 0.0004 at distance 40.
        EXPECT_NEAR(CameraFovCalc::DistanceFromFovAndHeight(c.height, fov), c.distance, c.distance * 1e-5f);
    }
    // A fixed point that the round trip can't give, as two formulas wrong in matching ways would
    // still undo each other. Height 2 at distance 1 has a half angle of atan(1 / 1) = 45 degrees,
    // so the whole view is 90.
    EXPECT_NEAR(CameraFovCalc::FOVForHeightAndDistance(2, 1), 90.0f, 1e-4f);
}

TEST_F(CameraHelpersTest, EachFramingModeTradesFieldOfViewAgainstDistance) {
    struct Case {
        const char* name;
        int mode;
        float fov;      // after one frame
        float targetZ;  // after one frame
    };
    // Start: camera at the origin with 60 degrees, target 10 ahead, so the
    // frustum is 2 x 10 x tan(30) = 11.547 high there.
    const float height = 2.0f * 10.0f * std::tan(30.0f * 0.017453292f);
    // With the height of 11.547, mode 1 puts the target at 5 and needs 2 x atan(5.7735 / 5), about
    // 98.2 degrees. Mode 2 fixes 40 degrees and needs 5.7735 / tan(20), about 15.86, as the
    // distance. Mode 4 changes the view alone, so the target stays at 10.
    const Case cases[] = {
        {"mode 1 moves the target and keeps its height", 1, CameraFovCalc::FOVForHeightAndDistance(height, 5),
         5},
        {"mode 2 sets the view and moves the target", 2, 40,
         CameraFovCalc::DistanceFromFovAndHeight(height, 40)},
        {"mode 4 takes the view from the curve", 4, 30, 10},
        {"mode 0 only reads out", 0, 60, 10},
        {"mode 5 only reads out", 5, 60, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& target = engine::GameObject::Create("Target");
        target.transform().SetPosition({0, 0, 10});
        // The host stays inactive until all fields are set, because the start height is taken from
        // the camera's view and the target's distance on activation. It is checked before the
        // first frame runs.
        engine::GameObject& host = Inactive("Dolly");
        engine::Camera& camera = host.AddComponent<engine::Camera>();
        camera.fieldOfView = 60;
        auto& dolly = host.AddComponent<CameraFovCalc>();
        dolly.cam = &camera;
        dolly.target = &target.transform();
        dolly.mode = c.mode;
        dolly.forceFov = 40;
        dolly.forceDistance = 5;
        dolly.fovCurve = engine::AnimationCurve::Linear(0, 20, 2, 40);  // zoomMult 1 gives 30
        host.SetActive(true);
        EXPECT_NEAR(dolly.initHeight, height, 1e-4f);
        engine.RunFrame();
        EXPECT_NEAR(camera.fieldOfView, c.fov, 1e-3f);
        EXPECT_NEAR(target.transform().position().z, c.targetZ, 1e-3f);
        // The camera stands at the origin and the target moves along z, so the distance read out
        // equals the target's z.
        EXPECT_NEAR(dolly.currentDistance, c.targetZ, 1e-3f);
        EXPECT_EQ(dolly.currentFov, camera.fieldOfView);
    }
}

TEST_F(CameraHelpersTest, TheRotationFollowerCopiesOnlyTheChosenAngles) {
    engine::GameObject& leader = engine::GameObject::Create("Leader");
    // The leader is turned on two axes so that the last check means something: with y alone
    // chosen, the leader's 20 degrees about x must not reach the follower.
    leader.transform().SetEulerAngles({20, 45, 0});
    auto& follower = engine::GameObject::Create("Follower").AddComponent<RotationFollow>();
    follower.target = &leader.transform();
    engine.RunFrame();
    EXPECT_NEAR(follower.transform().eulerAngles().y, 0.0f, 1e-3f) << "no angle chosen";
    follower.y = true;
    engine.RunFrame();
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(follower.transform().eulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fxtest
