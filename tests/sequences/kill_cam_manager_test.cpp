// The kill-camera host: the bullet kind for the mission, what it does before
// the rig exists or after it is gone, the hunter check, the mission reset of
// the third-person flag, and the weapon's 13-unit rule that decides whether a
// mission-ending shot is shown by it at all.

#include <gtest/gtest.h>

#include "game/core/reset_handler.h"
#include "game/mission/game_controller.h"
#include "game/player/weapon/weapon_shot.h"
#include "tests/sequences/kill_cam_test_support.h"

namespace sequencetest {
namespace {

// Each test sets the static game state that the kill camera's host reads, then checks an answer
// from KillCamManager or the result of a real shot. For real shots, Target or Enemy puts an enemy
// on the line of fire, the weapon's shot is resolved, and the enemy's hp and the Global time scale
// show whether the hit landed and the game runs on. Much of that state is static, so a table case
// sets the inputs it depends on, and the last test removes its listener and enemy before the next
// case.
class KillCamManagerTest : public KillCamScene {};

TEST_F(KillCamManagerTest, TheBulletKindFollowsTheWaterTheCrystalAndTheGun) {
    using BulletType = BaseKillCamSequence::BulletType;
    struct Case {
        const char* name;
        bool underwater, crystal, waterResistant;
        BulletType expected;
    };
    const Case cases[] = {
        {"underwater crystal wins over a resistant gun", true, true, true,
         BulletType::CrystalBulletUnderwater},
        {"underwater resistant gun", true, false, true, BulletType::UnderwaterBullet},
        {"underwater plain gun", true, false, false, BulletType::NormalBullet},
        {"above water the resistance does not count", false, false, true, BulletType::NormalBullet},
        {"above water crystal", false, true, false, BulletType::CrystalBullet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level ID alone tells the manager about the water; 1 serves for the cases above
        // water.
        mission->thisMission.levelID = c.underwater ? GameMissionData::kUnderwaterLevelID : 1;
        GameStatusHolder::crystalBulletActive = c.crystal;
        weapon->gun.waterRessistance = c.waterResistant;
        EXPECT_EQ(KillCamManager::GetBulletType(), c.expected);
        // The enum's model name must also load as a template, so renaming a bullet in the pack
        // without changing BulletModelName fails here.
        EXPECT_NE(engine::Resources::LoadTemplate(BaseKillCamSequence::BulletModelName(c.expected)), nullptr)
            << "the pack ships that model";
    }
}

TEST_F(KillCamManagerTest, WithoutItsRigTheShotLandsAtOnceAndTheGameGoesOn) {
    shottest::ShotEnemy target = Target(40);
    // Unlike LevelManager, this gives the manager no killCameraTemplate and never calls Init, so
    // it has no rig to show.
    auto& manager = GameObject::Create("KillCamManager").AddComponent<KillCamManager>();
    manager.TryDisableKillCam();  // before Init: nothing to hide
    // This has to run before StartKillCam: it finds the hit that the start then applies to the
    // enemy.
    ASSERT_TRUE(BulletHelper::DetectCollisionWithSpread(Shot(), false));
    GameController::StartKillCam();
    EXPECT_EQ(Scale(Timelines::Global), 1);
    EXPECT_LE(target.controller->stats.hp, 0);
    EXPECT_FALSE(KillCamManager::tppKillCam);
}

// A hunter whose attack is `seconds` away.
class Hunter final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return seconds; }
    float seconds = 10;
};

TEST_F(KillCamManagerTest, AHunterIsTooCloseOnlyUnderHalfASecondFromItsAttack) {
    auto& hunter = GameObject::Create("hunter").AddComponent<Hunter>();
    hunter.stats.type = TypesOfEnemies::Hunter;
    auto& prey = GameObject::Create("prey").AddComponent<Hunter>();
    // With prey at 0 seconds, a check that ignored the type would already report too close in the
    // first case, where the hunter is 10 seconds away.
    prey.seconds = 0;  // prey never attack, whatever they answer
    spawner->fakeEnemies.emplace_back(&prey);
    spawner->fakeEnemies.emplace_back(&hunter);
    struct Case {
        float seconds;
        bool tooClose;
    };
    // The limit is strict: 0.5 is still far enough and 0.49 is not.
    for (const Case c : {Case{10, false}, Case{0.5f, false}, Case{0.49f, true}}) {
        SCOPED_TRACE(c.seconds);
        hunter.seconds = c.seconds;
        EXPECT_EQ(KillCamManager::IsEnemyTooClose(nullptr), c.tooClose);
    }
}

TEST_F(KillCamManagerTest, TheMissionResetClearsTheThirdPersonFlag) {
    GameObject::Create("KillCamManager").AddComponent<KillCamManager>();
    // The flag is static and would carry over into the next mission unless the reset clears it.
    KillCamManager::tppKillCam = true;
    ResetHandler::ResetAll();
    EXPECT_FALSE(KillCamManager::tppKillCam);
}

TEST_F(KillCamManagerTest, OnlyAMissionEndingHitFartherThanThirteenUnitsStartsTheKillCam) {
    // The limit itself does not count: exactly 13 units needs no kill camera.
    EXPECT_FALSE(WeaponShot::NeedsKillCam({0, 0, 13.0f}, Vector3::zero()));
    EXPECT_TRUE(WeaponShot::NeedsKillCam({0, 0, 13.01f}, Vector3::zero()));

    struct Case {
        const char* name;
        float z;
        float hp;
        WeaponShot::Outcome expected;
    };
    const Case cases[] = {{"13.0 is finished on the spot", 13.0f, 50, WeaponShot::Outcome::MissionEndedHere},
                          {"13.01 goes to the kill camera", 13.01f, 50, WeaponShot::Outcome::KillCam},
                          {"a shot that does not kill is applied", 30, 500, WeaponShot::Outcome::Applied}};
    weapon->zoomStatus(ZoomStatus::Zoomed);  // straight along the first-person camera
    CameraHolder::fpsCloseDistanceCamera->transform().SetPosition({0.1f, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int killCams = 0;
        // The weapon is the key the listener is stored under. It must be removed at the end of the
        // pass, because the lambda refers to a counter that ends with it.
        GameController::onKillCam.Add(*weapon, [&] { ++killCams; });
        shottest::ShotEnemy target = Enemy(c.z, shottest::kTargetID, c.hp, {{HitBoxType::BodyShot, 0}});
        // The player shares the camera's x, so a hit on that line is exactly z away. From x = 0,
        // the 13.0 case would measure about 13.0004 and cross the limit.
        PlayerMoveController::instance->tr->SetPosition({0.1f, 0, 0});
        EXPECT_EQ(WeaponShot::Resolve(*weapon), c.expected);
        EXPECT_EQ(killCams, c.expected == WeaponShot::Outcome::KillCam ? 1 : 0);
        EXPECT_LT(target.controller->stats.hp, c.hp) << "the hit landed (at once without a rig)";
        GameController::onKillCam.Remove(*weapon);
        // The old enemy leaves both the scene and the registry, and a frame runs, before the next
        // one is placed; otherwise a nearer leftover could take the next shot.
        engine::Destroy(target.controller->gameObject());
        spawner->targetEnemies.clear();
        engine.RunFrame();
        // Puts Global back to normal speed so that no case inherits the time scale of the one
        // before.
        TimeManager::Instance()->SetTimeScale(Timelines::Global, 1);
    }
}

}  // namespace
}  // namespace sequencetest
