// A real shot from the weapon with the level's kill-camera rig on the map: a
// mission-ending hit up to 13 units away is finished on the spot and the
// results follow 2 s later; one farther away freezes the game for the kill
// camera and the weapon plays nothing; any other hit is simply applied.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/data/player_data.h"
#include "game/mission/game_controller.h"
#include "game/player/weapon/crosshair.h"
#include "game/player/weapon/gun_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "tests/sequences/kill_cam_test_support.h"

namespace weapon_testing {
namespace {

using sequencetest::Timelines;

enum class Expect { PostGameHere, KillCam, PlainHit };

struct ShotCase {
    const char* name;
    float z;   // the target's distance ahead of the player
    float hp;  // 50 dies of one body shot, 500 does not
    bool scoped;
    Expect expect;
};
void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class WeaponShotTest : public sequencetest::KillCamScene, public ::testing::WithParamInterface<ShotCase> {
protected:
    void SetUp() override {
        KillCamScene::SetUp();
        LevelManager();
        // Camera and player on one spot, so the hit's distance is the target's.
        CameraHolder::fpsCloseDistanceCamera->transform().SetPosition({0.1f, 0, 0});
        PlayerMoveController::instance->tr->SetPosition({0.1f, 0, 0});
        GameController::onKillCam.Add(*weapon, [this] { ++killCams; });
        GameController::PostGame.Add(*weapon, [this] { ++postGames; });
        Weapon::PostShoot.Add(*weapon, [this] { ++postShots; });
    }

    int killCams = 0;
    int postGames = 0;
    int postShots = 0;
};

TEST_P(WeaponShotTest, TheThirteenUnitRuleDecidesWhereTheMissionEndingShotIsShown) {
    const ShotCase& c = GetParam();
    shottest::ShotEnemy target = Enemy(c.z, shottest::kTargetID, c.hp, {{HitBoxType::BodyShot, 0}});
    const int shots = PlayerData::prefs().totalShots;
    const int nonQTEShots = SwrveUserAttributesManager::nonQTEShoots();
    weapon->gun.clipSize = 5;
    weapon->SetAmmo();
    if (c.scoped) weapon->zoomStatus(ZoomStatus::Zoomed);
    const size_t afterZoomOut = weapon->onZoomedOut.Count();

    engine::LogCapture log;
    weapon->Shoot();
    // The shot is told before the hit it makes.
    const std::vector<engine::LogEntry> lines = log.Entries();
    const auto firstWith = [&lines](const char* text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const int shotLine = firstWith("[Weapon] shot ");
    const int hitLine = firstWith(" hit: hp ");
    ASSERT_GE(shotLine, 0);
    EXPECT_EQ(hitLine >= 0, c.expect != Expect::KillCam) << "the kill camera lands the hit later";
    if (hitLine >= 0) {
        EXPECT_LT(shotLine, hitLine);
    }

    EXPECT_EQ(weapon->ammoLeftInMagazine(), 4);
    EXPECT_EQ(PlayerData::prefs().totalShots, shots + 1);
    EXPECT_EQ(SwrveUserAttributesManager::nonQTEShoots(), nonQTEShots + 1);
    const float hp = target.controller->stats.hp;
    switch (c.expect) {
        case Expect::KillCam:
            EXPECT_EQ(killCams, 1);
            EXPECT_EQ(Scale(Timelines::Global), 0) << "frozen for the kill camera";
            EXPECT_EQ(hp, c.hp) << "the kill camera lands the hit later";
            EXPECT_EQ(postShots, 0) << "no shot animation, no alert";
            return;  // the kill camera's own flow is tested with the sequences
        case Expect::PostGameHere:
            EXPECT_LE(hp, 0) << "finished on the spot";
            // The rifle goes down at once, or once the scope has dropped.
            EXPECT_EQ(weapon->onZoomedOut.Count(), afterZoomOut + (c.scoped ? 1 : 0));
            break;
        case Expect::PlainHit:
            EXPECT_LT(hp, c.hp);
            EXPECT_GT(hp, 0);
            break;
    }
    EXPECT_EQ(killCams, 0);
    EXPECT_EQ(Scale(Timelines::Global), 1);
    EXPECT_EQ(postShots, 1) << "the shot animation and alert ran";

    engine.RunFrames(114, 1.0f / 60);  // 1.9 s
    EXPECT_EQ(postGames, 0) << "not before 2 s";
    engine.RunFrames(12, 1.0f / 60);
    EXPECT_EQ(postGames, c.expect == Expect::PostGameHere ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, WeaponShotTest,
    ::testing::Values(ShotCase{"At13UnitsOnTheSpot", 13.0f, 50, false, Expect::PostGameHere},
                      ShotCase{"At13UnitsScoped", 13.0f, 50, true, Expect::PostGameHere},
                      ShotCase{"Past13UnitsKillCam", 13.01f, 50, false, Expect::KillCam},
                      ShotCase{"Past13UnitsScopedKillCam", 13.01f, 50, true, Expect::KillCam},
                      ShotCase{"NotMissionEndingPlainHit", 30, 500, false, Expect::PlainHit}),
    [](const auto& info) { return info.param.name; });

// An unscoped shot goes through the crosshair the gun controller holds, which
// lives on the HUD, not under the gun: a crosshair beside the target misses
// it, one over the target hits it. Without a crosshair the shot goes through
// the middle of the view.
class UnscopedShotTest : public sequencetest::KillCamScene {};

TEST_F(UnscopedShotTest, TheShotGoesThroughTheHudsCrosshair) {
    struct Case {
        const char* name;
        bool withCrosshair;
        float crosshairX;  // HUD units right of the HUD camera's middle
        bool hits;
    };
    const Case cases[] = {
        {"over the target", true, 0, true},
        {"beside the target", true, 3, false},
        {"none: the middle of the view", false, 0, true},
    };
    auto& hudCamera = engine::GameObject::Create("GUICamera").AddComponent<engine::Camera>();
    hudCamera.orthographic = true;
    hudCamera.orthographicSize = 4;
    hudCamera.transform().SetPosition({0, -100, 0});  // the HUD's world, away from the enemies
    CameraHolder::guiCamera = &hudCamera;
    auto& guns = engine::GameObject::Create("GunController").AddComponent<GunController>();
    weapon->gunController = &guns;
    auto& crosshair = engine::GameObject::Create("Crosshair").AddComponent<Crosshair>();
    shottest::ShotEnemy target = Enemy(30, shottest::kTargetID, 500, {{HitBoxType::BodyShot, 0}});
    weapon->gun.clipSize = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guns.crosshair = c.withCrosshair ? engine::Ref<Crosshair>(crosshair) : engine::Ref<Crosshair>{};
        crosshair.transform().SetPosition({c.crosshairX, -100, 10});
        crosshair.currentSize = 0;  // no spread: the shot takes the crosshair's middle
        target.controller->stats.hp = 500;
        weapon->SetAmmo();
        ASSERT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed);

        weapon->Shoot();

        EXPECT_EQ(target.controller->stats.hp < 500, c.hits);
    }
}

}  // namespace
}  // namespace weapon_testing
