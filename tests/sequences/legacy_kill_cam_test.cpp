// The earlier animator-driven bullet camera and the "klik" kill-shot tester.

#include <gtest/gtest.h>

#include "engine/ui/immediate_gui_tester.h"
#include "game/mission/game_controller.h"
#include "game/sequences/kill_shoot_camera.h"
#include "game/sequences/kill_shot.h"
#include "tests/sequences/kill_cam_test_support.h"

namespace sequencetest {
namespace {

// One test presses the on-screen "klik" button and the other flies the curve-driven bullet camera,
// both on objects built by hand instead of the shipped rig. The button relies on a hit the
// resolver found earlier and reaches the mission controller's kill-cam event only when a static
// switch allows it. The bullet test moves a plain object towards a marker, then starts a second
// flight to show what the camera keeps from the first.
class LegacyKillCamTest : public KillCamScene {};

TEST_F(LegacyKillCamTest, TheKlikButtonFiresTheRealKillCamOnlyWhereATestArmedIt) {
    shottest::ShotEnemy target = Target(40);
    // Leaves a hit for the button to use without applying it: the enemy still has hp after the
    // first click.
    ASSERT_TRUE(BulletHelper::DetectCollisionWithSpread(Shot(), false));
    auto& button = GameObject::Create("KillShot").AddComponent<KillShot>();
    button.weapon = weapon;
    // This field alone is not enough; the static allowRealKillCam must be set as well, which is
    // what the two clicks tell apart.
    button.killCamShot = true;
    int killCams = 0;
    GameController::onKillCam.Add(button, [&] { ++killCams; });

    engine::ImmediateGuiTester::ClickButton("klik");
    // An immediate-mode button answers a click while the GUI is drawn, so a frame must run before
    // the counter is read.
    engine.RunFrame();
    EXPECT_EQ(killCams, 0) << "a scene that did not arm it only plays the animations";
    EXPECT_GT(target.controller->stats.hp, 0);

    KillShot::allowRealKillCam = true;  // as the test scenes and tools do
    engine::ImmediateGuiTester::ClickButton("klik");
    engine.RunFrame();
    EXPECT_EQ(killCams, 1);
    EXPECT_LE(target.controller->stats.hp, 0) << "the resolver's last best hit landed";
}

TEST_F(LegacyKillCamTest, TheOldBulletStopsAtItsEndDistanceAndASecondFlightSkipsTheStart) {
    GameObject& rig = GameObject::Create("KillShootCamera");
    auto& camera = rig.AddComponent<KillShootCamera>();
    GameObject& flying = GameObject::Create("bullet");
    flying.SetActive(false);
    camera.bullet = &flying;
    camera.bulletStartCurve = engine::AnimationCurve::Constant(0, 1, 1);
    camera.periodStartCurve = 0.5f;
    camera.maxSpeed = 20;
    camera.distanceEndCurve = 3;
    GameObject& marker = GameObject::Create("target");
    marker.transform().SetPosition({0, 0, 30});
    camera.StartAnimation(marker.transform(), nullptr, nullptr);
    camera.ShowBullet();
    EXPECT_TRUE(flying.activeSelf());
    engine.RunFrames(200, 0.02f);
    EXPECT_FALSE(camera.moveBullet);
    EXPECT_EQ(camera.speedType, KillShootCamera::BulletSpeedType::AfterEnd);
    const float left = Vector3::Distance(flying.transform().position(), marker.transform().position());
    EXPECT_LT(left, 3);
    // One frame at top speed covers 20 x 0.02 = 0.4 units, so the bullet must rest between 2.6 and
    // 3 units from the marker.
    EXPECT_GT(left, 3 - 20 * 0.02f - 1e-4f);

    marker.transform().SetPosition({0, 0, 60});
    camera.ShowBullet();
    const Vector3 start = flying.transform().position();
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(camera.time, 0.5f) << "the start-phase clock is never reset";
    EXPECT_EQ(flying.transform().position(), start) << "so its speed stays 0";
}

}  // namespace
}  // namespace sequencetest
