// What the shipped map gives a mission in play beyond its set-up: the boost
// lesson's tap area and the pause button on the HUD, the target's arrow, the
// hit clouds and blood from the scene's pools, the focused enemy's card with
// its outline, and the camera holder with the scope picture.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/scene/scene_shaders.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader.h"
#include "game/mission/spawn_controller.h"
#include "game/player/hud/arrow_pointer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/hud/ingame_pause.h"
#include "game/player/items_activate_helper.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/fps_camera_render.h"
#include "game/player/weapon/gun_controller.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/game_template_holder.h"
#include "game/shot/resolver/hit_info_cloud.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/step_swapper.h"
#include "tests/data/prefs_test_support.h"
#include "tests/mission/shipped_map_play.h"

namespace {

class MapMissionLinksTest : public missiontest::ShippedMapPlayTest {
protected:
    void Tap(engine::Vector2 at) {
        engine::InputInjector::TouchDown(0, at);
        Frames(1);
        engine::InputInjector::TouchUp(0, at);
        Frames(10);
    }

    static engine::Vector2 ScreenOf(const engine::Transform& onHud) {
        const engine::Vector3 at = CameraHolder::guiCamera->WorldToScreenPoint(onHud.position());
        return {at.x, at.y};
    }

    // The first-person camera turned onto the middle of the enemy's body.
    static void LookAt(const NavPointEnemyController& enemy) {
        const DRCM* body = enemy.GetBodyHitBox();
        ASSERT_TRUE(body);
        const engine::Renderer* skin = body->GetComponentInChildren<engine::Renderer>();
        ASSERT_TRUE(skin);
        CameraHolder::GetFPSCam()->transform().LookAt(skin->bounds().center);
    }
};

// The lesson stops the hunt and leaves only the pause; a tap anywhere off the
// buttons moves it on once and gives the crystal bullet the lesson teaches.
// Outside the lesson the same tap aims, as every touch off the buttons does.
TEST_F(MapMissionLinksTest, ATapAnywhereMovesTheBoostLessonOnAndGivesTheCrystalBullet) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    GameGUI* hud = GameGUI::instance.Get();
    ASSERT_TRUE(hud && hud->boostTapArea);
    StepSwapper& area = *hud->boostTapArea;
    EXPECT_FALSE(area.gameObject().activeSelf()) << "off outside the lesson";
    EXPECT_EQ(area.boostTupStep, BoostTutStep::ChooseBoost);
    const engine::Vector2 openGround{900, 500};
    TutorialManager::step = TutorialStep::TutorialFinished;
    PlayerPrefsController::prefsContainer->addTutorialCrystalBullet = false;
    const int bullets = PlayerData::GetItem(ItemsActivateHelper::kCrystalBullet);
    Tap(openGround);
    EXPECT_EQ(TutorialManager::boostStep, BoostTutStep::NotTrigerred);

    TutorialManager::ChangeBoostStep(BoostTutStep::ShowInfo);
    TutorialManager::boostTutControlEnabled = true;  // as the loader's opening sets it
    EXPECT_TRUE(area.gameObject().activeSelf());
    EXPECT_FALSE(GameController::inGameControlActive) << "the lesson holds the hunt";
    Tap(openGround);
    EXPECT_EQ(TutorialManager::boostStep, BoostTutStep::ChooseBoost);
    EXPECT_EQ(PlayerData::GetItem(ItemsActivateHelper::kCrystalBullet), bullets + 1);
    EXPECT_TRUE(PlayerPrefsController::prefsContainer->addTutorialCrystalBullet);
    EXPECT_FALSE(area.gameObject().activeSelf()) << "one tap moves the lesson once";
}

// The HUD's pause button opens the full pause, as the back key does, with the
// small pause holder and its bar placed.
TEST_F(MapMissionLinksTest, ThePauseButtonOpensThePauseWithItsSmallPauseBar) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    GameGUI* hud = GameGUI::instance.Get();
    ASSERT_TRUE(hud);
    const auto* button = hud->elements[9]->GetComponent<InGameButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->control.Get(), GameController::instance.Get());
    ASSERT_FALSE(PopupHelper::AnyPopupIsActive());

    Tap(ScreenOf(hud->elements[9]->transform()));
    ASSERT_TRUE(PopupHelper::AnyPopupIsActive()) << "the pause is open";
    EXPECT_FALSE(GameController::inGameControlActive);
    const IngamePause* small = engine::FindObjectOfType<IngamePause>();
    ASSERT_TRUE(small && small->holder && small->bar);
    EXPECT_TRUE(small->holder->activeInHierarchy());
    EXPECT_EQ(small->holder->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(small->bar->transform().localPosition(), (engine::Vector3{0, -1, 0}));
}

// The pooled enemies of the mission's target kind carry its arrow, which
// turns to the holder's first-person camera; no other kind carries one.
TEST_F(MapMissionLinksTest, TheTargetCarriesItsArrowFacingTheFirstPersonCamera) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    ArrowPointer* arrow = target->GetComponentInChildren<ArrowPointer>(true);
    ASSERT_TRUE(arrow) << "the target's arrow";
    for (const auto& enemy : SpawnController::instance->enemiesOnMap) {
        if (enemy && !enemy->IsTargetEnemy()) {
            EXPECT_FALSE(enemy->GetComponentInChildren<ArrowPointer>(true));
        }
    }
    const engine::Camera* eye = CameraHolder::GetFPSCam();
    ASSERT_TRUE(eye);
    arrow->PhysicsStep();
    const engine::Vector3 toEye = (eye->transform().position() - arrow->transform().position()).normalized();
    EXPECT_GT(engine::Vector3::Dot(arrow->transform().forward(), toEye), 0.999f);
}

// A hit's feedback as the hit-zone code asks for it: a cloud over the hit
// naming the zone and its bonus, and blood, both taken from the scene's
// pools; the blood goes back once it has played.
TEST_F(MapMissionLinksTest, AHitShowsACloudAndBloodFromTheScenesPools) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    GameTemplateHolder* pools = GameTemplateHolder::instance.Get();
    ASSERT_TRUE(pools && pools->bloodPool && pools->hitCloudPool) << "the map holds the hit feedback";
    NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    const size_t idleBlood = pools->bloodPool->pooledObjects.size();
    DRCHitInfo hit;
    hit.hitPoint = target->transform().position() + engine::Vector3{0, 1.5f, 0};
    hit.hitNormal = {0, 0, -1};
    GameGUI::CreateHitCloud(hit.hitPoint, HitBoxType::HeadShot, 25);
    target->HitParticles(hit);
    Frames(2);

    const HitInfoCloud* cloud = engine::FindObjectOfType<HitInfoCloud>();
    ASSERT_TRUE(cloud) << "a cloud over the hit";
    EXPECT_GT(cloud->timer, 0);
    EXPECT_GT(cloud->hitPos.y, hit.hitPoint.y + 2) << "it rises from above the hit";
    EXPECT_EQ(cloud->cam.Get(), CameraHolder::GetFPSCam()) << "it faces the player's view";
    EXPECT_EQ(pools->bloodPool->pooledObjects.size(), idleBlood - 1) << "one blood effect out";
    Frames(120);
    EXPECT_EQ(pools->bloodPool->pooledObjects.size(), idleBlood) << "back once played";
}

// Under water an enemy keeps one blood effect on its body centre: each hit
// hands the last one back before it takes the next; on land every hit takes
// its own, and the enemy holds none.
struct BloodCase {
    const char* name;
    bool underwater;
    size_t outAfterTwoHits;
    bool heldOnTheBody;
};

class MapBloodTest : public MapMissionLinksTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(MapBloodTest, EachHitTakesItsBloodFromThePool) {
    const BloodCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    BloodPool* pool = GameTemplateHolder::instance->bloodPool.Get();
    NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(pool && target);
    EnemyProperties* body = target->GetComponent<EnemyProperties>();
    ASSERT_TRUE(body);
    MissionInitializer::isUnderwater = c.underwater;
    const size_t idle = pool->pooledObjects.size();
    DRCHitInfo hit;
    hit.hitPoint = target->transform().position() + engine::Vector3{0, 1, 0};
    hit.hitNormal = {0, 0, -1};
    target->HitParticles(hit);
    target->HitParticles(hit);
    EXPECT_EQ(idle - pool->pooledObjects.size(), c.outAfterTwoHits);
    ASSERT_EQ(static_cast<bool>(body->underwaterBlood), c.heldOnTheBody);
    if (c.heldOnTheBody) {
        EXPECT_EQ(body->underwaterBlood->transform().parent(), target->dinoCenter.Get());
        EXPECT_EQ(body->underwaterBlood->transform().position(), hit.hitPoint);
        body->ReleasePooledObjects();
        body->ReleasePooledObjects();
        EXPECT_EQ(pool->pooledObjects.size(), idle) << "handed back once";
    }
}

INSTANTIATE_TEST_SUITE_P(Blood, MapBloodTest,
                         ::testing::Values(BloodCase{"OnLand", false, 2, false},
                                           BloodCase{"UnderWater", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The enemy under the crosshair gets the HUD's card with its name and health
// and the outlined body shader of the map.
TEST_F(MapMissionLinksTest, TheEnemyUnderTheCrosshairShowsItsCardAndItsOutline) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    ASSERT_TRUE(mission->sceneShaders);
    EXPECT_EQ(SceneShaders::Instance.Get(), mission->sceneShaders.Get()) << "published by the set-up";
    EnemyDetect* detect = mission->enemyDetect.Get();
    ASSERT_TRUE(detect && detect->enemyInfo);
    NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    ASSERT_NO_FATAL_FAILURE(LookAt(*target));
    Frames(5);

    const EnemyGUIInfo& card = *detect->enemyInfo;
    EXPECT_EQ(card.currentEnemy.Get(), target);
    ASSERT_TRUE(card.enemyName && card.hpBar);
    const auto* name = card.enemyName->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, target->gameObject().name());
    EXPECT_TRUE(card.hpBar->IsShown()) << "the health under the crosshair";
    const EnemyProperties* body = target->GetComponent<EnemyProperties>();
    ASSERT_TRUE(body && body->currentMat);
    EXPECT_EQ(body->currentMat->shader(), mission->sceneShaders->baseOutlinedDinoShader);
}

// The holder is set up before the gun loads: it owns the scope picture, which
// the raised scope renders, and the first-person camera carries its render hooks.
TEST_F(MapMissionLinksTest, TheCameraHolderOwnsTheScopePicture) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const CameraHolder* holder = CameraHolder::instance.Get();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder, MissionInitializer::instance->cameraHolder.Get());
    ASSERT_TRUE(holder->fakeScopeRT && holder->fakeScopeMat);
    EXPECT_EQ(holder->fakeScopeMat->mainTexture(), holder->fakeScopeRT);
    const engine::Camera* eye = CameraHolder::GetFPSCam();
    ASSERT_TRUE(eye);
    const auto* hooks = eye->GetComponent<FpsCameraRender>();
    ASSERT_TRUE(hooks);
    EXPECT_EQ(hooks->cam.Get(), eye);

    // Raising the scope draws the world into the picture as the scope blends in.
    const int renders = eye->RequestedRenderCount();
    MissionInitializer::instance->gunController->Zoom();
    Frames(30);
    ASSERT_EQ(Weapon::instance->zoomStatus(), ZoomStatus::Zoomed);
    EXPECT_GT(eye->RequestedRenderCount(), renders);
}

}  // namespace
