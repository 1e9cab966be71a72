// A mission-ending shot from afar, end to end: the resolver keeps the hit,
// the mission controller freezes the game, the bullet flies on frame time to
// its target, the death camera takes over and the stored hit lands 0.01 s
// later; the death camera leaves once the next loading screen has closed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "game/fx/sound/sound_events.h"
#include "game/loading/startup/base_loader.h"
#include "game/mission/game_controller.h"
#include "tests/sequences/kill_cam_test_support.h"

namespace sequencetest {
namespace {

// Runs the same kill shot twice, once with a free view for the death camera and once with a wall
// beside the target. A resolved shot leaves its hit in BulletHelper, StartKillCam stops the Global
// timeline, and the test steps frames until that timeline runs again. It then checks the cut to
// the death camera, the delayed damage and the removal of the rig, in that order. The shot has to
// be resolved before the kill cam starts, because the flight's end point is read from the stored
// hit.
class KillCamFlowTest : public KillCamScene, public ::testing::WithParamInterface<bool> {};

TEST_P(KillCamFlowTest, TheBulletFliesThenTheDeathCameraWatchesTheHitLand) {
    const bool sideBlocked = GetParam();
    shottest::ShotEnemy target = Target(50);
    KillCamManager& manager = LevelManager();
    ASSERT_TRUE(manager.killShotCameraGO);
    // The manager holds the sequence by a general type. The cast reaches the bullet, the model and
    // the death camera of this particular one.
    auto* sequence = dynamic_cast<TwoCutsKillCamLong*>(manager.killCam.Get());
    ASSERT_NE(sequence, nullptr);
    ASSERT_FALSE(manager.killShotCameraGO->activeSelf()) << "the rig waits hidden";
    if (sideBlocked) {
        // A wall where the death camera would look aside first.
        GameObject& wall = GameObject::Create("wall");
        // The wall is 1 unit thick and centred at x = -2.5, so it blocks the view on the negative
        // x side and leaves the positive side free.
        wall.transform().SetPosition({-2.5f, 0, 46.5f});
        wall.AddComponent<engine::BoxCollider>().size = {1, 4, 1};
    }

    // One list serves three events, so it records their order as well as their number.
    std::vector<const char*> events;
    GameController::onKillCam.Add(manager, [&] { events.push_back("onKillCam"); });
    SoundKillCamEvents::StartKillCamEvent.Add(manager, [&] { events.push_back("start"); });
    SoundKillCamEvents::EndKillCamEvent.Add(manager, [&] { events.push_back("end"); });

    ASSERT_TRUE(BulletHelper::DetectCollisionWithSpread(Shot(), false)) << "one body shot ends the mission";
    GameController::StartKillCam();
    EXPECT_EQ(Scale(Timelines::Global), 0);
    EXPECT_EQ(events, (std::vector<const char*>{"onKillCam", "start"}));
    EXPECT_EQ(manager.GetBulletType(), BaseKillCamSequence::BulletType::NormalBullet);
    ASSERT_TRUE(sequence->modelHolder) << "the shipped normal bullet model";
    EXPECT_EQ(sequence->modelHolder->gameObject().name(), "NormalBullet(Clone)");

    const engine::Transform& bullet = sequence->bullet->transform();
    const Vector3 hitPoint = BulletHelper::bestHit.hitPoint;
    float last = Vector3::Distance(bullet.position(), hitPoint);
    int frames = 0;
    // Global running again marks the end of the flight. The cap of 600 frames, 10 s, keeps a stuck
    // bullet from looping forever, and the check after the loop then fails.
    while (Scale(Timelines::Global) == 0 && frames < 600) {
        engine.RunFrame(1.0f / 60);
        ++frames;
        const float now = Vector3::Distance(bullet.position(), hitPoint);
        // The distance may stand still for a frame but must not grow, so the bullet neither turns
        // back nor overshoots.
        ASSERT_LE(now, last) << "frame " << frames;
        ASSERT_LE(bullet.position().z, hitPoint.z + 1e-4f) << "never past the target";
        last = now;
    }
    ASSERT_EQ(Scale(Timelines::Global), 1) << "the flight ended";
    EXPECT_GT(frames, 10) << "it flew on frame time while Global stood still";
    EXPECT_LT(last, sequence->config.hitDistance);
    EXPECT_TRUE(KillCamManager::tppKillCam);
    // The enemy's timeline runs at 0.4 for slow motion while the QTEDeath timeline keeps full
    // speed.
    EXPECT_EQ(Scale(Timelines::Enemy), 0.4f);
    EXPECT_EQ(Scale(Timelines::QTEDeath), 1);
    // The enemy enters its death state at the cut, before the damage arrives, so state and hit
    // points disagree for a moment.
    EXPECT_EQ(target.controller->enemyState, NavPointEnemyController::EnemyState::Death);
    EXPECT_GT(target.controller->stats.hp, 0) << "the hit lands 0.01 s after the cut";

    DinoCameraLook* look = sequence->dinoCameraLook.Get();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->gameObject().activeSelf());
    // A free view turns clockwise and doesn't look towards positive x. A blocked one flips both.
    EXPECT_EQ(look->clockwiseDirection, !sideBlocked);
    const Vector3 forward = look->transform().forward();
    EXPECT_EQ(forward.x > 0, sideBlocked) << "blocked: the mirrored side";

    // Two frames make about 0.033 s, enough to pass the 0.01 s delay.
    engine.RunFrames(2, 1.0f / 60);
    EXPECT_LE(target.controller->stats.hp, 0) << "the stored hit killed the target";
    EXPECT_FALSE(manager.killShotCameraGO) << "the rig is destroyed";
    EXPECT_EQ(events, (std::vector<const char*>{"onKillCam", "start", "end"}));
    ASSERT_NE(DinoCameraLook::Instance.Get(), nullptr) << "the death camera stays";

    // The manager outlives its rig, so this call has to cope with the rig already being gone.
    manager.TryDisableKillCam();  // the post-game load finds the rig gone
    BaseLoader::onClosed.Fire();
    engine.RunFrame();
    EXPECT_EQ(DinoCameraLook::Instance.Get(), nullptr) << "gone once the loading screen closed";
}

INSTANTIATE_TEST_SUITE_P(DeathCameraSide, KillCamFlowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ViewBlocked" : "ViewFree"; });

}  // namespace
}  // namespace sequencetest
