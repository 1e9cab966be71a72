// A shipped map scene runs its mission: "Map1Harbor" with the first tutorial
// mission selected as the start-up selects it, behind the mission loader.
// The set-up brings the map's spawner, spawns the mission's enemies on their
// routes, raises the end for the loader, and play begins through the
// controller the loaders were handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/camera/cam_sway.h"
#include "game/loading/startup/startup_services.h"
#include "game/menus/experience_helper.h"
#include "game/menus/post_game_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/gun.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/look/follow.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/crosshair.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/weapon_tuning.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/hero_body.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/shot/meshcast/drcm.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/animation_helper.h"
#include "tests/data/prefs_test_support.h"

namespace {

class MapMissionRunTest : public prefs_testing::SavedStateTest {
protected:
    MapMissionRunTest() {
        content::RegisterContent();
        LoadFresh();
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadGuns();
        GameDataHolder::LoadSensitivities();  // the look's touch sensitivity
        GameDataHolder::LoadTutorialMissions();
        GameDataHolder::initialized = true;  // launched from the menu, past the start-up
        StartupServices{}.SelectTutorialMission();
    }
    ~MapMissionRunTest() override {
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    // Frames until the loader heard the end, at most five seconds of them.
    bool RunUntilEnd() {
        for (int frame = 0; frame < 300 && !ended; ++frame) engine.RunFrame();
        return ended;
    }

    // From the menu's selection through the loader to the end of the map's
    // set-up; false when the set-up did not end.
    [[nodiscard]] bool LoadTheMap() {
        MissionLoader::Load(false, nullptr, false, nullptr, nullptr, nullptr, nullptr);
        LoaderHandOver::OnEnd().Add("test", [this](const PoolTemplate&, int targetID) {
            ended = true;
            endedWith = targetID;
        });
        engine::SceneManager::LoadScene(content::MapSceneName(1));
        return RunUntilEnd();
    }

    // From the menu's selection into play: the loader, the map and its set-up.
    void StartPlay() {
        ASSERT_TRUE(LoadTheMap()) << "the set-up reached its end";
        for (int frame = 0; frame < 120; ++frame) engine.RunFrame();
        ASSERT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine.RunFrame(1.0f / 60);
    }

    // A finger put down at `from`, moved `moves` steps, `hold` frames on each,
    // and lifted; `after` frames then run.
    void Drag(int finger, engine::Vector2 from, engine::Vector2 step, int moves, int hold, int after) {
        engine::InputInjector::TouchDown(finger, from);
        Frames(1);
        for (int move = 1; move <= moves; ++move) {
            engine::InputInjector::TouchMove(finger, from + step * static_cast<float>(move));
            Frames(hold);
        }
        engine::InputInjector::TouchUp(finger, from + step * static_cast<float>(moves));
        Frames(after);
    }

    static NavPointEnemyController* LivingTarget() {
        for (const auto& enemy : SpawnController::instance->enemiesOnMap) {
            if (enemy && enemy->IsTargetEnemy() && !enemy->IsDead()) return enemy.Get();
        }
        return nullptr;
    }

    bool ended = false;
    int endedWith = -1;
};

TEST_F(MapMissionRunTest, TheTutorialMissionSpawnsOnItsRoutesAndPlayBeginsThroughTheLoader) {
    ASSERT_TRUE(PlayerData::selectedMissionGameData);
    const GameMissionData selected = *PlayerData::selectedMissionGameData;
    ASSERT_TRUE(LoadTheMap()) << "the set-up reached its end";
    EXPECT_EQ(endedWith, selected.GetTargetEnemyID());

    const MissionInitializer* mission = MissionInitializer::instance.Get();
    ASSERT_TRUE(mission);
    EXPECT_EQ(QTEManager::instance.Get(), mission->qteManager.Get()) << "the QTE rig was initialised";
    EXPECT_TRUE(TutorialPositionersHolder::GetPositionerTr("moveLeftBtn")) << "the lesson anchors are in";
    const SpawnController* spawn = SpawnController::instance.Get();
    ASSERT_TRUE(spawn) << "the map's spawner asset";
    EXPECT_EQ(spawn->targetCount(), selected.targetEnemy.maximumInMission);
    ASSERT_GT(spawn->EnemyCount(), 0);
    for (const auto& enemy : spawn->enemiesOnMap) {
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->navPointRoute) << "on its route";
    }

    // The loader, told of the end, goes to play through the bound controller.
    ASSERT_TRUE(GameController::instance);
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame();
    EXPECT_EQ(GameStatusHolder::gameStatus, GameStatus::Ingame);
    EXPECT_GT(PlayerData::gameCount, 0) << "StartGame ran";
    const Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon) << "the set-up loaded the equipped gun";
    EXPECT_EQ(weapon->gun.id, PlayerData::prefs().equippedGunID);
    ASSERT_TRUE(mission->gunController);
    const engine::Transform* weapons = mission->gunController->weaponsHolder.Get();
    EXPECT_EQ(weapon->transform().parent(), weapons) << "in the weapons holder";
    ASSERT_TRUE(weapons);
    EXPECT_EQ(weapons->parent(), FPSController::instance->weaponHolder.Get()) << "in the hero gun's hands";
}

// The player turns the first-person camera onto the target's body and pulls
// the trigger: the shot leaves the hunter's eyes through the gun in the hands.
TEST_F(MapMissionRunTest, AimingAtTheTargetFiresTheGunFromTheHuntersEyes) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    ASSERT_TRUE(mission && mission->gunController);
    Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon);
    engine::Camera* camera = CameraHolder::GetFPSCam();
    ASSERT_TRUE(camera);
    const PlayerMoveController* player = PlayerMoveController::instance.Get();
    ASSERT_TRUE(player);
    EXPECT_GT(camera->transform().position().y, player->transform().position().y + 1)
        << "the camera at eye height, not along the ground";
    // The move and zoom lessons are behind: the tutorial stands at its shooting lesson.
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    GameController::inGameControlActive = true;

    const NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    const DRCM* body = target->GetBodyHitBox();
    ASSERT_TRUE(body);
    const engine::Renderer* skin = body->GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(skin);
    camera->transform().LookAt(skin->bounds().center);
    const int clip = weapon->ammoLeftInMagazine();
    mission->gunController->Shoot();
    EXPECT_EQ(weapon->ammoLeftInMagazine(), clip - 1) << "the shot was fired";
}

// The mission is won by its last kill: the loader closes over the map, the
// results page sets itself up behind it, the loader opens, the page's clip
// counts the rewards up and the result lands in the saved record.
TEST_F(MapMissionRunTest, AWonTutorialMissionEndsOnTheResultsPageWithItsRewardSaved) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    PostGameController* page = PostGameController::instance.Get();
    ASSERT_TRUE(page) << "the mission's initialisation published the page";
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(GameController::instance->postGameController.Get(), page);
    const int gold = PlayerData::gold();
    const int missionGold = MissionInitializer::instance->thisMission.goldSuccess;
    ASSERT_GT(missionGold, 0);
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    MissionProgressController::DEBUGWIN();  // the kill shot: the tutorial reaches its summary step

    for (int frame = 0; frame < 900 && !(page->CanProceed() && Global::animationCounter() == 0); ++frame)
        engine.RunFrame();
    ASSERT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);
    EXPECT_TRUE(page->CanProceed()) << "the clip ran to its end";
    EXPECT_FALSE(page->animationSkipped);
    EXPECT_EQ(page->totalGold, page->totalCashWithBonus) << "counted up by the clip's events";
    EXPECT_EQ(Global::animationCounter(), 0) << "the clip's end freed the menus' input";
    EXPECT_EQ(page->objectiveGoldAmount, missionGold);
    EXPECT_EQ(PlayerData::gold(), gold + page->totalCashWithBonus);
    EXPECT_GE(page->totalCashWithBonus, missionGold);
    EXPECT_EQ(SwrveUserAttributesManager::GetCounter("totalWins"), 1);
    EXPECT_EQ(TutorialManager::step, TutorialStep::ClaimReward);
    const PrefsContainer& record = PlayerData::prefs();
    ASSERT_TRUE(record.tutorialState.has_value());
    EXPECT_EQ(record.tutorialState->rfind("80;", 0), 0u) << *record.tutorialState;
    const std::string stored = engine::Prefs::GetString(PlayerPrefsController::fullPrefsName, "");
    EXPECT_NE(stored.find("\"gold\":" + std::to_string(PlayerData::gold())), std::string::npos)
        << "the credited balance was written at once";
}

// A played mission moves exactly the analytics counters its result names:
// the set-up counts a play, the shot counts a shot, and the results page the
// result by mode and target kind. A loss without a reason counts no fail.
struct PlayedResult {
    const char* name;
    bool won;
    std::vector<SwrveUserAttributesManager::Counter> raised;  // by one each; every other counter stays
};

class MissionCountersTest : public MapMissionRunTest, public ::testing::WithParamInterface<PlayedResult> {
protected:
    static std::vector<int> AllCounters() {
        std::vector<int> values;
        for (const StoredCounter& counter : SwrveUserAttributesManager::kCounters)
            values.push_back(counter.Get());
        for (const StoredCounter& counter : SwrveEventsController::kCounters) values.push_back(counter.Get());
        return values;
    }
    static std::string_view NameAt(std::size_t i) {
        const std::size_t attributes = SwrveUserAttributesManager::kCounters.size();
        return i < attributes ? SwrveUserAttributesManager::kCounters[i].name
                              : SwrveEventsController::kCounters[i - attributes].name;
    }
};

TEST_P(MissionCountersTest, APlayedMissionMovesExactlyTheCountersOfItsResult) {
    using Counter = SwrveUserAttributesManager::Counter;
    const PlayedResult& c = GetParam();
    const std::vector<int> before = AllCounters();
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const GameMissionData& mission = MissionInitializer::instance->thisMission;
    ASSERT_EQ(mission.type, MissionModes::Mission);
    const Enemy* target = GameDataHolder::enemies.Find(mission.GetTargetEnemyID());
    ASSERT_TRUE(target);
    const bool prey = target->type == TypesOfEnemies::Prey;
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    GameController::inGameControlActive = true;
    const int clip = Weapon::instance->ammoLeftInMagazine();
    MissionInitializer::instance->gunController->Shoot();
    ASSERT_EQ(Weapon::instance->ammoLeftInMagazine(), clip - 1) << "the shot was fired";
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::NotDefined;
    if (c.won) {
        MissionProgressController::DEBUGWIN();
    } else {
        MissionProgressController::DEBUGLOSE();
    }
    for (int frame = 0; frame < 900 && GameStatusHolder::gameStatus != GameStatus::Postgame; ++frame)
        engine.RunFrame();
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame();
    ASSERT_EQ(GameStatusHolder::gameStatus, GameStatus::Postgame);

    std::vector<Counter> raised = c.raised;
    raised.push_back(prey ? Counter::mainContractsPreyTotal : Counter::mainContractsPredatorTotal);
    if (c.won)
        raised.push_back(prey ? Counter::mainContractsPreySuccess : Counter::mainContractsPredatorSuccess);
    std::vector<int> expected = before;
    for (const Counter counter : raised) expected[static_cast<std::size_t>(counter)] += 1;
    const std::vector<int> after = AllCounters();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], expected[i]) << NameAt(i);

    // The attributes the results gather read those counters: one main contract, won or not.
    ASSERT_TRUE(GameController::instance);
    GameController::instance->GatherAttributes();
    const std::map<std::string, std::string>& attributes = GameController::additionalAttributes;
    EXPECT_EQ(attributes.at("main_contracts_success_rate"), c.won ? "100" : "0");
    EXPECT_EQ(attributes.at("highest_unlocked_main_contract_tries"), c.won ? "0" : "1");
    EXPECT_EQ(attributes.at("monetization_soft_balance"), std::to_string(PlayerData::gold()));
    EXPECT_EQ(attributes.count("freelance_prey_success_rate"), 0u) << "only the played mode's keys";
}

using C = SwrveUserAttributesManager::Counter;
INSTANTIATE_TEST_SUITE_P(
    Results, MissionCountersTest,
    ::testing::Values(PlayedResult{"won",
                                   true,
                                   {C::totalMissionPlays, C::nonQTEShoots, C::totalWins, C::winInRow,
                                    C::mainContractsTotal, C::mainContractsTotalSuccess}},
                      PlayedResult{"lostWithoutAReason",
                                   false,
                                   {C::totalMissionPlays, C::nonQTEShoots, C::totalLose, C::loseInRow,
                                    C::mainContractsTotal, C::mainContractTries}}),
    [](const ::testing::TestParamInfo<PlayedResult>& info) { return std::string(info.param.name); });

// The game is ended during the results' count-up: what it saved by then is
// all the next start has. The reward and the experience are in that save, and only once.
TEST_F(MapMissionRunTest, AGameEndedDuringTheCountUpKeepsItsRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    PostGameController* page = PostGameController::instance.Get();
    ASSERT_TRUE(page);
    const int gold = PlayerData::gold();
    GameDataHolder::LoadPlayerRanks();
    const int xp = PlayerData::prefs().xp;
    const int missionXp = MissionInitializer::instance->thisMission.xpSuccess;
    ASSERT_GT(missionXp, 0);
    ASSERT_FALSE(ExperienceHelper::IsLastRank());
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    MissionProgressController::DEBUGWIN();
    for (int frame = 0; frame < 900 && !page->isAnimatingRewards; ++frame) engine.RunFrame();
    ASSERT_TRUE(page->isAnimatingRewards) << "caught in the count-up";
    ASSERT_TRUE(page->animInProgress);
    const int reward = page->totalCashWithBonus;
    ASSERT_GT(reward, 0);
    ASSERT_LT(page->totalGold, reward) << "the count-up has not shown it all yet";
    const std::string stored = engine::Prefs::GetString(PlayerPrefsController::fullPrefsName, "");
    ASSERT_FALSE(stored.empty());

    ResetGameStatics();  // the memory of the ended game is gone; the stored record stays
    engine::Prefs::SetString(PlayerPrefsController::fullPrefsName, stored);
    const PrefsContainer& record = LoadFresh();
    EXPECT_EQ(record.gold, gold + reward);
    EXPECT_EQ(record.totalGoldGained, reward) << "counted once as gained";
    EXPECT_EQ(record.xp, xp + missionXp) << "the experience is stored with the result, once";
}

// The HUD's lessons played through the touch router, as a finger plays them:
// each touch lands on the widget under it through the HUD camera, and each
// lesson hands over to the next.
TEST_F(MapMissionRunTest, TouchesOnTheHudPlayTheLessonsUpToTheShot) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    // What the stone loader's end does on the way from the start-up.
    GameController::inGameControlActive = true;
    Global::inputEnabled = true;
    const Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon && CameraHolder::guiCamera);
    const auto screenOf = [](int element) {
        const engine::Vector3 at = CameraHolder::guiCamera->WorldToScreenPoint(
            GameGUI::instance->elements[static_cast<size_t>(element)]->transform().position());
        return engine::Vector2{at.x, at.y};
    };
    const auto drag = [this](int finger, engine::Vector2 from, engine::Vector2 step, int moves) {
        Drag(finger, from, step, moves, 3, 30);
    };
    EXPECT_EQ(TutorialManager::step, TutorialStep::TouchZoomBtn);

    drag(0, screenOf(5), {}, 0);
    EXPECT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed) << "the zoom button raised the scope";
    EXPECT_EQ(TutorialManager::step, TutorialStep::TouchZoomKnob);

    EXPECT_FALSE(GameGUI::instance->crossHair->gameObject().activeInHierarchy()) << "the scope is up";

    drag(1, screenOf(10), {0, 30}, 20);
    EXPECT_EQ(weapon->CurrentZoom(), static_cast<float>(weapon->gun.maxZoom))
        << "the knob turned the zoom up";
    const ZoomKnob* knob = GameGUI::instance->elements[10]->GetComponent<ZoomKnob>();
    ASSERT_TRUE(knob && knob->zoomValue);
    EXPECT_EQ(knob->zoomValue->text, ZoomKnob::ZoomText(static_cast<float>(weapon->gun.maxZoom)))
        << "the knob's label follows the zoom";
    EXPECT_EQ(TutorialManager::step, TutorialStep::ZoomOut);

    drag(1, screenOf(10), {0, -30}, 20);
    EXPECT_EQ(weapon->CurrentZoom(), weapon->minimalZoom);
    EXPECT_EQ(TutorialManager::step, TutorialStep::TouchToAim);

    // A swipe away from every widget aims; the target already stands under the crosshair.
    drag(2, {900, 500}, {2, 0}, 2);
    EXPECT_EQ(TutorialManager::step, TutorialStep::ShootAndKill);
}

// The HUD's boost buttons use their items: a tap on the crystal bullet's
// button spends one owned bullet and loads the silent shot; with none left a
// tap spends nothing.
TEST_F(MapMissionRunTest, ATapOnABoostButtonUsesItsItem) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    GameController::inGameControlActive = true;
    Global::inputEnabled = true;
    GameGUI::EnableGameGUIButtons();  // as after the HUD's lessons
    ASSERT_TRUE(CameraHolder::guiCamera);
    const engine::Vector3 at =
        CameraHolder::guiCamera->WorldToScreenPoint(GameGUI::instance->elements[0]->transform().position());
    constexpr int kCrystalBullet = 2;
    PlayerData::AddToItem(kCrystalBullet, 1 - PlayerData::GetItem(kCrystalBullet), false);
    ASSERT_EQ(PlayerData::GetItem(kCrystalBullet), 1);

    Drag(0, {at.x, at.y}, {}, 0, 1, 10);
    EXPECT_EQ(PlayerData::GetItem(kCrystalBullet), 0) << "the tap spent the bullet";
    EXPECT_TRUE(GameStatusHolder::silentShotActive) << "and loaded the silent shot";

    GameStatusHolder::silentShotActive = false;
    Drag(0, {at.x, at.y}, {}, 0, 1, 10);
    EXPECT_EQ(PlayerData::GetItem(kCrystalBullet), 0) << "none left: nothing is spent";
    EXPECT_FALSE(GameStatusHolder::silentShotActive);
}

constexpr float kDegreesPerRadian = 57.29578f;

// Elevation of the camera's view, degrees, positive up.
float CameraElevation(const engine::Camera& camera) {
    return std::asin(std::clamp(camera.transform().forward().y, -1.0f, 1.0f)) * kDegreesPerRadian;
}

bool HangsUnder(const engine::Transform* node, const engine::Transform* ancestor) {
    for (; node != nullptr; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// The hero of the first map: the set-up mounts the equipped gun on it and
// hangs the first-person weapon and camera from its gun, so a vertical swipe
// in play pitches the aim, the view and the hero's pose together.
class MapHeroAimTest : public MapMissionRunTest {
protected:
    // Into play, past the aiming lesson, as the loader's opening leaves it.
    void StartAiming() {
        ASSERT_NO_FATAL_FAILURE(StartPlay());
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

    // A finger on open ground, away from every HUD widget, `moves` steps from `from`.
    void Swipe(int finger, engine::Vector2 from, engine::Vector2 step, int moves) {
        Drag(finger, from, step, moves, 2, 8);
    }

    FPSController* look = nullptr;
    HeroAim* hero = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapHeroAimTest, TheSetUpMountsTheEquippedGunOnTheHeroWhoseGunHoldsTheWeaponAndTheView) {
    ASSERT_NO_FATAL_FAILURE(StartAiming());
    const Gun equipped = GameDataHolder::GetEquippedGun();
    EXPECT_TRUE(hero->IsReady());
    EXPECT_EQ(hero->spawneGunID, equipped.id);
    ASSERT_TRUE(hero->fakeGunPreview);
    EXPECT_EQ(hero->fakeGunPreview->gunID, equipped.gunID) << "the equipped gun's display model";
    EXPECT_EQ(hero->currentAnimName, HeroAimClipName(equipped.gunID));
    ASSERT_TRUE(hero->weaponHolder);
    EXPECT_EQ(look->weaponHolder.Get(), hero->weaponHolder.Get());

    const GunController* guns = MissionInitializer::instance->gunController.Get();
    ASSERT_TRUE(guns && guns->weaponsHolder);
    EXPECT_EQ(guns->weaponsHolder->parent(), hero->weaponHolder.Get()) << "in the hero gun's hands";
    ASSERT_TRUE(Weapon::instance);
    EXPECT_EQ(Weapon::instance->transform().parent(), guns->weaponsHolder.Get());
    EXPECT_TRUE(HangsUnder(&camera->transform(), guns->weaponsHolder.Get())) << "the view hangs from the gun";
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
    ASSERT_NO_FATAL_FAILURE(StartAiming());
    const Gun first = GameDataHolder::GetEquippedGun();
    const HeroBody* body = hero->heroBody.Get();
    ASSERT_TRUE(body);
    const Gun* other = nullptr;
    for (int id = 1; id <= 400 && other == nullptr; ++id) {
        const Gun* gun = GameDataHolder::guns.Find(id);
        if (gun != nullptr && gun->gunID != first.gunID) other = gun;
    }
    ASSERT_TRUE(other) << "the guns table holds a second model";
    PlayerData::prefs().equippedGunID = other->id;

    GunController* guns = MissionInitializer::instance->gunController.Get();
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
    EXPECT_EQ(hero->gunGo.Get(), model);
}

// The finger's upward travel raises the aim; strokes across the whole
// screen's height take it to the hero's limits and no further.
TEST_F(MapHeroAimTest, AVerticalSwipePitchesTheAimAndTheViewWithinTheHerosLimits) {
    ASSERT_NO_FATAL_FAILURE(StartAiming());
    EXPECT_FLOAT_EQ(look->minimumY, hero->minAngle);
    EXPECT_FLOAT_EQ(look->maximumY, hero->maxAngle);
    const float yaw = look->GetRotationY();
    EXPECT_NEAR(look->GetRotationX(), 0, 0.01f);
    EXPECT_NEAR(CameraElevation(*camera), 0, 0.5f) << "level before the swipe";

    Swipe(0, {900, 300}, {0, 40}, 10);
    const float pitched = look->GetRotationX();
    EXPECT_GT(pitched, 0.2f) << "a swipe up raises the aim";
    EXPECT_LT(pitched, hero->maxAngle) << "but not to the limit";
    EXPECT_NEAR(look->GetRotationY(), yaw, 0.01f) << "a vertical swipe does not turn";
    EXPECT_FLOAT_EQ(hero->xAngle, pitched) << "the hero is posed at the look's pitch";
    EXPECT_NEAR(CameraElevation(*camera), pitched, 0.5f) << "the view looks where the hero aims";

    struct Stroke {
        const char* name;
        engine::Vector2 from;
        float dy;
        float limit;
    };
    for (const Stroke& stroke :
         {Stroke{"up", {900, 150}, 50, hero->maxAngle}, Stroke{"down", {900, 950}, -50, hero->minAngle}}) {
        SCOPED_TRACE(stroke.name);
        float lowest = look->GetRotationX(), highest = lowest;
        for (int again = 0; again < 25; ++again) {
            Swipe(1, stroke.from, {0, stroke.dy}, 16);
            lowest = std::min(lowest, look->GetRotationX());
            highest = std::max(highest, look->GetRotationX());
        }
        EXPECT_GE(lowest, hero->minAngle);
        EXPECT_LE(highest, hero->maxAngle);
        EXPECT_NEAR(look->GetRotationX(), stroke.limit, 0.01f) << "held at the hero's limit";
        EXPECT_NEAR(hero->xAngle, stroke.limit, 0.01f);
        EXPECT_NEAR(CameraElevation(*camera), stroke.limit, 0.5f) << "the view stops with the pose";
    }
}

// With the scope up the map's view narrows to the zoom level's field of
// view, and the look, whose sensitivity follows that field of view, still
// turns with a swipe, only more finely than with the scope down.
TEST_F(MapHeroAimTest, WithTheScopeUpTheViewNarrowsAndASwipeTurnsItMoreFinely) {
    ASSERT_NO_FATAL_FAILURE(StartAiming());
    Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon);
    const float unscopedFov = camera->fieldOfView;
    const auto turnOfASwipe = [this] {
        const float before = look->GetRotationY();
        Swipe(0, {900, 500}, {20, 0}, 10);
        return look->GetRotationY() - before;
    };
    const float unscoped = turnOfASwipe();
    ASSERT_GT(unscoped, 0.1f) << "a swipe to the right turns the view";

    // Past the lessons, which hold the scope.
    TutorialManager::ChangeStep(TutorialStep::CompletedMainContract);
    weapon->Zoom();
    Frames(90);
    ASSERT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed);
    const float scopedFov = camera->fieldOfView;
    EXPECT_GT(scopedFov, 1.0f) << "the scope shows a view";
    EXPECT_LT(scopedFov, unscopedFov * 0.75f) << "narrower than with the scope down";

    const float scoped = turnOfASwipe();
    EXPECT_GT(scoped, 0.1f * unscoped) << "the scoped view still turns";
    EXPECT_LT(scoped, unscoped) << "and turns more finely";
}

// The map's first-person camera carries the rifle's sway: with the scope up
// the view drifts on its own by the sway's noise, by an amount the loaded
// gun's stability sets, and the scope overlay drifts with it; with the scope
// down nothing drifts.
TEST_F(MapHeroAimTest, WithTheScopeUpTheViewSwaysByTheGunsStabilityAndTheOverlayDriftsWithIt) {
    ASSERT_NO_FATAL_FAILURE(StartAiming());
    Weapon* weapon = Weapon::instance.Get();
    ASSERT_TRUE(weapon);
    const CamSway* sway = look->swayController.Get();
    ASSERT_TRUE(sway) << "the look's sway source";
    EXPECT_EQ(&sway->gameObject(), &camera->gameObject()) << "on the first-person camera";
    EXPECT_FLOAT_EQ(sway->m_BaseSwayAmount,
                    static_cast<float>(100 - weapon->gun.stability) / WeaponTuning::kSwayAmount.Get())
        << "the gun loader's amount";
    ASSERT_GT(sway->m_BaseSwayAmount, 0);
    const GameGUI* hud = GameGUI::instance.Get();
    ASSERT_TRUE(hud && hud->scopeGUI);
    const auto* overlay = hud->scopeGUI->GetComponent<Follow>();
    ASSERT_TRUE(overlay) << "the scope overlay's follower";
    EXPECT_EQ(overlay->camSway.Get(), sway);

    const float yawDown = look->GetRotationY();
    const float pitchDown = look->GetRotationX();
    Frames(120);
    EXPECT_EQ(look->GetRotationY(), yawDown) << "no sway with the scope down";
    EXPECT_EQ(look->GetRotationX(), pitchDown);

    engine::LogCapture log;
    // Past the lessons, which hold the scope.
    TutorialManager::ChangeStep(TutorialStep::CompletedMainContract);
    weapon->Zoom();
    Frames(60);
    ASSERT_EQ(weapon->zoomStatus(), ZoomStatus::Zoomed);
    EXPECT_TRUE(log.Contains("[CamSway] FPSCamera: the scoped view sways, amount "));
    const engine::Vector2 noiseBefore = look->lastNoiseValue;
    const float yawBefore = look->GetRotationY();
    const float targetBefore = look->rotYTemp;
    float furthest = 0;
    for (int second = 0; second < 4; ++second) {
        Frames(60);
        furthest = std::max(furthest, std::fabs(look->GetRotationY() - yawBefore));
    }
    EXPECT_GT(furthest, 0.01f) << "the scoped view drifts without a touch";
    // The target yaw takes the sway's horizontal change, as the look last read
    // it, in full; the view follows it.
    EXPECT_NEAR(look->rotYTemp - targetBefore, look->lastNoiseValue.x - noiseBefore.x, 1e-4f);
    EXPECT_NE(look->lastNoiseValue.x, noiseBefore.x);
    EXPECT_LE(std::fabs(sway->noise.x), sway->m_BaseSwayAmount / 2);
    const engine::Vector3 drift = hud->scopeGUI->localPosition();
    EXPECT_GT(std::fabs(drift.x) + std::fabs(drift.y), 0.0f) << "the overlay drifts with the sway";

    weapon->ZoomOut();
    Frames(60);
    ASSERT_EQ(weapon->zoomStatus(), ZoomStatus::UnZoomed);
    const float yawUp = look->GetRotationY();
    Frames(120);
    EXPECT_EQ(look->GetRotationY(), yawUp) << "the sway stops with the scope";
}

// What the player sees on the HUD of the map: the crosshair in the middle
// of the view, which the gun's unscoped shots scatter in; the zoom level
// beside the knob; and, once the player turns away from the target, an
// arrow at the side of the screen pointing the way back.
TEST_F(MapMissionRunTest, TheHudShowsTheCrosshairTheZoomLevelAndTheArrowToATargetBehind) {
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    const GameGUI* hud = GameGUI::instance.Get();
    const engine::Camera* hudCamera = CameraHolder::guiCamera.Get();
    ASSERT_TRUE(hud && hudCamera);
    const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) / 2,
                                 static_cast<float>(engine::Screen::height()) / 2};

    const Crosshair* crosshair = hud->crossHair.Get();
    ASSERT_TRUE(crosshair) << "the HUD holds a crosshair";
    EXPECT_EQ(MissionInitializer::instance->gunController->crosshair.Get(), crosshair)
        << "the gun's unscoped shots use it";
    EXPECT_TRUE(crosshair->gameObject().activeInHierarchy()) << "shown while the scope is down";
    ASSERT_FALSE(crosshair->sr.empty());
    for (const auto& stroke : crosshair->sr) EXPECT_TRUE(stroke && stroke->enabled());
    const engine::Vector3 aim = hudCamera->WorldToScreenPoint(crosshair->transform().position());
    EXPECT_NEAR(aim.x, middle.x, 0.5f);
    EXPECT_NEAR(aim.y, middle.y, 0.5f);
    // Its strokes stand around the middle, and even the widest spread of the
    // gun's unscoped shots stays near the middle of the view.
    for (const auto& stroke : crosshair->sr) {
        const engine::Vector3 at = hudCamera->WorldToScreenPoint(stroke->transform().position());
        const float fromMiddle = engine::Vector2::Distance({at.x, at.y}, middle);
        EXPECT_GT(fromMiddle, 1.0f);
        EXPECT_LT(fromMiddle, middle.y / 4);
    }
    const engine::Vector3 widest = hudCamera->WorldToScreenPoint(
        crosshair->transform().position() +
        engine::Vector3{crosshair->crosshairWorldRadius * crosshair->maxSize, 0, 0});
    EXPECT_GT(crosshair->maxSize, crosshair->minSize);
    EXPECT_LT(widest.x - middle.x, middle.y / 4) << "the widest spread, in pixels";

    const Weapon* weapon = Weapon::instance.Get();
    const ZoomKnob* knob = hud->elements[10]->GetComponent<ZoomKnob>();
    ASSERT_TRUE(weapon && knob && knob->zoomValue) << "the knob has its label";
    EXPECT_EQ(knob->zoomValue->text, ZoomKnob::ZoomText(weapon->CurrentZoom()));
    EXPECT_EQ(knob->zoomValue->text, "2.00X");

    const NavPointEnemyController* target = LivingTarget();
    ASSERT_TRUE(target);
    const IndicatorsSystem* indicators = engine::FindObjectOfType<IndicatorsSystem>();
    ASSERT_TRUE(indicators);
    const auto shownArrows = [indicators] {
        std::vector<const EnemyIndicator*> shown;
        for (const auto& arrow : indicators->indicators) {
            if (arrow && arrow->gameObject().activeInHierarchy()) shown.push_back(arrow.Get());
        }
        return shown;
    };
    ASSERT_TRUE(target->IsVisible()) << "the target stands in view";
    EXPECT_TRUE(shownArrows().empty()) << "no arrow for a target in view";

    // The player turns round: the target is behind.
    FPSController* look = FPSController::instance.Get();
    ASSERT_TRUE(look);
    GameController::inGameControlActive = true;
    look->ResetAimArea();
    look->SetRotationY(look->GetRotationY() + 180);
    for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1.0f / 60);
    ASSERT_FALSE(target->IsVisible());
    const std::vector<const EnemyIndicator*> shown = shownArrows();
    ASSERT_EQ(shown.size(), 1u) << "one arrow for the one target";
    const engine::Vector3 at = hudCamera->WorldToScreenPoint(shown[0]->transform().position());
    EXPECT_NEAR(std::abs(at.x - middle.x), middle.x - shown[0]->edgebuffer, 1.0f) << "at a side edge";
    EXPECT_LT(std::abs(at.y - middle.y), middle.y) << "within the screen";
}

}  // namespace

namespace {

// The whole results page on the map scene: a won and a lost mission, played
// out or skipped after each of the clip's events, credit the same totals
// once, store the experience once and lift the save lock.
struct PageRun {
    const char* name;
    bool won;
    int eventsBeforeSkip;  // the clip's events fired before the skip; 7: played out
};

class WholePageTest : public MapMissionRunTest, public ::testing::WithParamInterface<PageRun> {};

TEST_P(WholePageTest, EveryPathCreditsTheSameTotalsOnceAndLiftsTheSaveLock) {
    const PageRun& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartPlay());
    GameDataHolder::LoadPlayerRanks();
    PostGameController* page = PostGameController::instance.Get();
    ASSERT_TRUE(page);
    const int gold = PlayerData::gold();
    const int diamonds = PlayerData::diamonds();
    const int xp = PlayerData::prefs().xp;
    const GameMissionData& mission = MissionInitializer::instance->thisMission;
    const int missionXp = c.won ? mission.xpSuccess : mission.xpFail;
    TutorialManager::ChangeStep(TutorialStep::ShootAndKill);
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::NotDefined;
    if (c.won) {
        MissionProgressController::DEBUGWIN();
    } else {
        MissionProgressController::DEBUGLOSE();
    }
    const auto playing = [page] {
        const AnimationHelper* helper = page->animHelper.Get();
        return helper != nullptr && helper->anim && helper->anim->IsPlaying(PostGameController::kClipName);
    };
    for (int frame = 0; frame < 900 && !playing(); ++frame) engine.RunFrame();
    ASSERT_TRUE(playing()) << "the reward animation started";
    if (c.eventsBeforeSkip < 7) {
        // The clip's events come 0.15 s in and every 0.3 s after; the skip lands between two.
        engine.RunSeconds(c.eventsBeforeSkip == 0 ? 0.05 : 0.15 + 0.3 * c.eventsBeforeSkip - 0.1);
        page->SkipAnimation();
    }
    for (int frame = 0; frame < 600 && !page->CanProceed(); ++frame) engine.RunFrame();
    ASSERT_TRUE(page->CanProceed()) << "the page ended";
    engine.RunSeconds(1);
    EXPECT_EQ(PlayerData::gold(), gold + page->totalCashWithBonus);
    EXPECT_EQ(PlayerData::diamonds(), diamonds);
    EXPECT_EQ(PlayerData::prefs().xp, xp + missionXp) << "the experience once";
    EXPECT_EQ(page->totalGold, page->totalCashWithBonus) << "the page shows what it credited";
    EXPECT_FALSE(PlayerPrefsController::saveLock);
}

std::vector<PageRun> PageRuns() {
    static const char* const kWon[] = {"WonSkippedAtOnce",        "WonSkippedAfterTheObjective",
                                       "WonSkippedAfterTheHeart", "WonSkippedAfterTheBrain",
                                       "WonSkippedAfterTheLung",  "WonSkippedAfterTheHead",
                                       "WonSkippedInTheBonuses",  "WonPlayedOut"};
    static const char* const kLost[] = {"LostSkippedAtOnce",        "LostSkippedAfterTheObjective",
                                        "LostSkippedAfterTheHeart", "LostSkippedAfterTheBrain",
                                        "LostSkippedAfterTheLung",  "LostSkippedAfterTheHead",
                                        "LostSkippedInTheBonuses",  "LostPlayedOut"};
    std::vector<PageRun> runs;
    for (int events = 0; events <= 7; ++events) {
        runs.push_back({kWon[events], true, events});
        runs.push_back({kLost[events], false, events});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Paths, WholePageTest, ::testing::ValuesIn(PageRuns()),
                         [](const ::testing::TestParamInfo<PageRun>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
