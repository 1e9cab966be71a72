// The hero of a shipped map scene: the mission's set-up mounts the equipped
// gun on it and hangs the first-person weapon and camera from its gun, so a
// vertical swipe in play pitches the aim, the view and the hero's pose
// together, inside the hero's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/loading/startup/startup_services.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader.h"
#include "game/player/gun.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/look/fps_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/hero_body.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/prefs_test_support.h"

namespace map_hero_aim_testing {

// Radians to degrees, 180 / pi rounded to float: asin(0.5) = 0.5236 becomes 30.
constexpr float kDegrees = 57.29578f;

// Elevation of the camera's view, degrees, positive up.
float Elevation(const engine::Camera& camera) {
    // Rounding can leave a unit vector's y a hair beyond 1. Without the clamp asin would give NaN
    // there, and the comparisons below would fail with no useful number.
    return std::asin(std::clamp(camera.transform().forward().y, -1.0f, 1.0f)) * kDegrees;
}

// Walks the parent chain from `node` itself, so a node counts as being under itself. A null `node`
// gives false, and so does a null `ancestor`, because the loop ends before null is ever compared.
bool IsUnder(const engine::Transform* node, const engine::Transform* ancestor) {
    for (; node != nullptr; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// The constructor loads content, saved state and tables, but no scene. Each test calls StartPlay
// first, which plays the mission's set-up through and fills the three pointers, and then drives
// the game only through frames, touches and direct calls.
class MapHeroAimTest : public prefs_testing::SavedStateTest {
protected:
    MapHeroAimTest() {
        content::RegisterContent();
        LoadFresh();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadGuns();
        GameDataHolder::LoadSensitivities();  // the look's touch sensitivity
        GameDataHolder::LoadTutorialMissions();
        StartupServices{}.SelectTutorialMission();
    }
    // Scene registrations and the game's statics outlive the fixture object, so they are cleared
    // here; otherwise the next test in the same process would start from this one's mission.
    ~MapHeroAimTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    // From the menu's selection into play on the first map.
    void StartPlay() {
        bool ended = false;
        MissionLoader::Load(false, nullptr, false, nullptr, nullptr, nullptr, nullptr);
        LoaderHandOver::OnEnd().Add("test", [&ended](const PoolTemplate&, int) { ended = true; });
        engine::SceneManager::LoadScene(content::MapSceneName(1));
        // The set-up runs over many frames, and the handler added before the scene loads flips
        // `ended`. The cap of 300 frames makes a set-up that never finishes fail the assertion
        // below instead of hanging the run.
        for (int frame = 0; frame < 300 && !ended; ++frame) engine.RunFrame();
        // A fatal assertion only returns from this function, not from the test. That is why
        // callers wrap StartPlay in ASSERT_NO_FATAL_FAILURE: without it a test would go on with
        // null pointers.
        ASSERT_TRUE(ended) << "the set-up reached its end";
        // 120 frames of 1/60 s give the mission two seconds of game time to come into play before
        // its status is checked.
        Frames(120);
        ASSERT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
        // What the loader's opening does for a player past the aiming lesson.
        TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
        GameController::inGameControlActive = true;
        Global::inputEnabled = true;
        look = FPSController::instance.Get();
        ASSERT_TRUE(look);
        hero = look->heroAim.Get();
        ASSERT_TRUE(hero) << "the look controller hands its pitch to the map's hero";
        camera = CameraHolder::GetFPSCam();
        ASSERT_TRUE(camera);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine.RunFrame(1.0f / 60);
    }

    // A finger on open ground, away from every HUD widget, `moves` steps from `from`.
    void Swipe(int finger, engine::Vector2 from, engine::Vector2 step, int moves) {
        // The press gets a frame of its own before the first move, so press and travel are not
        // handled in one frame.
        engine::InputInjector::TouchDown(finger, from);
        Frames(1);
        for (int move = 1; move <= moves; ++move) {
            // Each position is computed from the start rather than added to the last. From {900,
            // 300} with step {0, 40}, move 10 lands on y = 700.
            engine::InputInjector::TouchMove(finger, from + step * static_cast<float>(move));
            Frames(2);
        }
        // The finger lifts exactly where the last move left it, so the release adds no travel; the
        // frames after it let the look settle before a test reads it.
        engine::InputInjector::TouchUp(finger, from + step * static_cast<float>(moves));
        Frames(8);
    }

    // Borrowed pointers to objects of the loaded scene, null until StartPlay has succeeded. The
    // fixture never deletes them.
    FPSController* look = nullptr;
    HeroAim* hero = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapHeroAimTest, TheSetUpMountsTheEquippedGunOnTheHeroWhoseGunHoldsTheWeaponAndTheView) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const Gun equipped = GameDataHolder::GetEquippedGun();
    EXPECT_TRUE(hero->IsReady());
    // Two numbers are in play: `id` is the gun's key in the table, while `gunID` picks its display
    // model and aim clip. The hero remembers the first, the preview carries the second.
    EXPECT_EQ(hero->spawneGunID, equipped.id);
    ASSERT_TRUE(hero->fakeGunPreview);
    EXPECT_EQ(hero->fakeGunPreview->gunID, equipped.gunID) << "the equipped gun's display model";
    EXPECT_EQ(hero->currentAnimName, HeroAimClipName(equipped.gunID));
    ASSERT_TRUE(hero->weaponHolder);
    EXPECT_EQ(look->weaponHolder.Get(), hero->weaponHolder.Get());

    const GunController* guns = MissionInitializer::instance->gunController.Get();
    ASSERT_TRUE(guns && guns->weaponsHolder);
    // From here the chain is checked link by link: the hero's holder carries the weapons holder,
    // which carries both the weapon and, at some depth, the camera. A break at any link would
    // leave the view behind when the hero pitches.
    EXPECT_EQ(guns->weaponsHolder->parent(), hero->weaponHolder.Get()) << "in the hero gun's hands";
    ASSERT_TRUE(Weapon::instance);
    EXPECT_EQ(Weapon::instance->transform().parent(), guns->weaponsHolder.Get());
    EXPECT_TRUE(IsUnder(&camera->transform(), guns->weaponsHolder.Get())) << "the view hangs from the gun";
    EXPECT_GT(camera->transform().position().y, look->transform().position().y + 1) << "at eye height";
    for (const auto& renderer : hero->renderers) {
        ASSERT_TRUE(renderer);
        EXPECT_FALSE(renderer->enabled()) << "the hero stays hidden in play";
    }

    // The parts that show or pose the hero name the same one.
    EXPECT_EQ(GameController::instance->inGameHeroModel.Get(), hero);
    const KillCamManager* killCams = engine::FindObjectOfType<KillCamManager>();
    ASSERT_TRUE(killCams);
    EXPECT_EQ(killCams->inGameHero.Get(), hero);
    const IndicatorsSystem* indicators = engine::FindObjectOfType<IndicatorsSystem>();
    ASSERT_TRUE(indicators);
    EXPECT_EQ(indicators->heroAim.Get(), hero);
    const QTEManager* qte = QTEManager::instance.Get();
    ASSERT_TRUE(qte && qte->part1Manager && qte->deathPart && qte->prePartManager);
    EXPECT_EQ(qte->part1Manager->heroAim.Get(), hero);
    EXPECT_EQ(qte->deathPart->heroAim.Get(), hero);
    EXPECT_EQ(qte->prePartManager->heroAim.Get(), hero);
}

// A restart with another gun equipped: the old display model goes, the new
// one takes the weapons holder, and the body made for the first stays.
TEST_F(MapHeroAimTest, InitHeroWithAnotherGunEquippedReplacesTheModelInTheHeroesHands) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    // Held as a copy, so it still describes the first gun after the preference changes below.
    const Gun first = GameDataHolder::GetEquippedGun();
    const HeroBody* body = hero->heroBody.Get();
    ASSERT_TRUE(body);
    const Gun* other = nullptr;
    for (int id = 1; id <= 400 && other == nullptr; ++id) {
        // Ids may have gaps, hence the null check. Guns are compared by `gunID`, not `id`, because
        // two entries sharing a model would not show that the model was replaced.
        const Gun* gun = GameDataHolder::guns.Find(id);
        if (gun != nullptr && gun->gunID != first.gunID) other = gun;
    }
    ASSERT_TRUE(other) << "the guns table holds a second model";
    PlayerData::prefs().equippedGunID = other->id;

    GunController* guns = MissionInitializer::instance->gunController.Get();
    // InitHero returns a routine that needs frames to finish, so the loop below runs the game
    // until it is done, for at most 120 frames. The equipped id has to be written before this call
    // for the new gun to be the one mounted.
    engine::Routine mount = GameController::instance->InitHero(guns->weaponsHolder.Get());
    for (int frame = 0; frame < 120 && !mount.IsDone(); ++frame) Frames(1);
    ASSERT_TRUE(mount.IsDone());
    EXPECT_EQ(hero->spawneGunID, other->id);
    ASSERT_TRUE(hero->fakeGunPreview && hero->weaponHolder);
    EXPECT_EQ(hero->fakeGunPreview->gunID, other->gunID);
    EXPECT_EQ(guns->weaponsHolder->parent(), hero->weaponHolder.Get());
    EXPECT_EQ(hero->heroBody.Get(), body) << "the body is made once a scene";

    // The same gun again only brings the mounted model back.
    const engine::GameObject* model = hero->gunGo.Get();
    engine::Routine again = GameController::instance->InitHero(guns->weaponsHolder.Get());
    for (int frame = 0; frame < 120 && !again.IsDone(); ++frame) Frames(1);
    // Compares object identity: a second model built for the same gun would be a different object
    // and fail.
    EXPECT_EQ(hero->gunGo.Get(), model);
}

// The finger's upward travel raises the aim; strokes across the whole
// screen's height take it to the hero's limits and no further.
TEST_F(MapHeroAimTest, AVerticalSwipePitchesTheAimAndTheViewWithinTheHerosLimits) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    // The look's `minimumY` and `maximumY` bound the pitch, which is read through GetRotationX;
    // GetRotationY is the yaw.
    EXPECT_FLOAT_EQ(look->minimumY, hero->minAngle);
    EXPECT_FLOAT_EQ(look->maximumY, hero->maxAngle);
    const float yaw = look->GetRotationY();
    EXPECT_NEAR(look->GetRotationX(), 0, 0.01f);
    EXPECT_NEAR(Elevation(*camera), 0, 0.5f) << "level before the swipe";

    // Ten moves of 40 carry the finger from y = 300 to 700; screen y grows upwards.
    Swipe(0, {900, 300}, {0, 40}, 10);
    const float pitched = look->GetRotationX();
    EXPECT_GT(pitched, 0.2f) << "a swipe up raises the aim";
    EXPECT_LT(pitched, hero->maxAngle) << "but not to the limit";
    EXPECT_NEAR(look->GetRotationY(), yaw, 0.01f) << "a vertical swipe does not turn";
    EXPECT_FLOAT_EQ(hero->xAngle, pitched) << "the hero is posed at the look's pitch";
    // Elevation is measured from the camera's world direction, through the whole chain of parents,
    // so it gets a wider tolerance than the pitch value handed straight to the hero.
    EXPECT_NEAR(Elevation(*camera), pitched, 0.5f) << "the view looks where the hero aims";

    struct Stroke {
        const char* name;
        engine::Vector2 from;
        float dy;
        float limit;
    };
    // Each stroke covers 16 * 50 = 800 units, from y = 150 to 950 or back. The down case starts
    // where the up case ended, at the upper limit, so it has to cross the hero's whole range.
    for (const Stroke& stroke :
         {Stroke{"up", {900, 150}, 50, hero->maxAngle}, Stroke{"down", {900, 950}, -50, hero->minAngle}}) {
        SCOPED_TRACE(stroke.name);
        float lowest = look->GetRotationX(), highest = lowest;
        // Twenty-five strokes add up to 20000 units of travel, far more than one swipe gives, so
        // the aim is still being pushed after it has met the limit.
        for (int again = 0; again < 25; ++again) {
            Swipe(1, stroke.from, {0, stroke.dy}, 16);
            lowest = std::min(lowest, look->GetRotationX());
            highest = std::max(highest, look->GetRotationX());
        }
        // The extremes sampled after each stroke get no tolerance: ending even one stroke slightly
        // past a limit fails, although the final pitch below may be 0.01 off.
        EXPECT_GE(lowest, hero->minAngle);
        EXPECT_LE(highest, hero->maxAngle);
        EXPECT_NEAR(look->GetRotationX(), stroke.limit, 0.01f) << "held at the hero's limit";
        EXPECT_NEAR(hero->xAngle, stroke.limit, 0.01f);
        EXPECT_NEAR(Elevation(*camera), stroke.limit, 0.5f) << "the view stops with the pose";
    }
}

}  // namespace map_hero_aim_testing
