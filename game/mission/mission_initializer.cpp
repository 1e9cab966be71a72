/*
 * Drives a mission from scene load to play with coroutines: LevelSetUp spreads the systems'
 * initialisation over frames, then passes on to StartSetUp, which waits for the spawner, the gun
 * and the enemy bundles before it places the player and the enemies. The system steps and the
 * loading steps read thisMission, so the selected record has to be copied into it before they run.
 * The static queries go through instance and give a neutral answer while it is empty. Scene
 * references are tested before use, so a scene without a given system skips its step. Restarts
 * keep the loaded spawner and gun and go through SetUpAgain.
 */
#include "game/mission/mission_initializer.h"

#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "game/core/global.h"
#include "game/core/reset_handler.h"
#include "game/core/routine_with_data.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/text_icon_manager.h"
#include "game/enemy/alert_manager.h"
#include "game/enemy/enemy_detect.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/scene/scene_shaders.h"
#include "game/fx/scene_lut.h"
#include "game/fx/sound_manager.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_loader_screen.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/fps_input_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/look/player_spawn_helper.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/qte_manager.h"
#include "game/services/leaderboards.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/shot/resolver/hit_boxes.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"

namespace {
// ResetForTesting covers instance, isUnderwater and OnEnd, the mutable statics of the class; a new
// mutable static has to be added there as well.
const StaticReset kReset{"MissionInitializer", &MissionInitializer::ResetForTesting};

// The systems initialised one per frame after the first two steps, in this order.
constexpr int kFirstSystemStep = 3;
// Has to equal the highest case in InitSystem. The loop bound and the countdown for
// PrepareEnemyModel both come from it: steps 3 to 16 make 14 calls, with callsLeft running from 14
// down to 1.
constexpr int kLastSystemStep = 16;

// The scene is searched only for an empty slot, so a reference already assigned on the scene wins.
template <class T>
void Keep(engine::Ref<T>& slot) {
    if (!slot) slot = engine::FindObjectOfType<T>();
}

// Switches the camera's whole game object, so whatever else sits on that object goes on or off
// with it. An empty reference is ignored.
void SetCameraActive(const engine::Ref<engine::Camera>& camera, bool active) {
    if (engine::Camera* target = camera.Get()) target->gameObject().SetActive(active);
}

// The saturating add holds the counter at its limit instead of letting it overflow. LevelSetUp and
// SwitchToPreGameRestart count a play; SwitchToPreGame does not.
void CountMissionPlay() {
    SwrveUserAttributesManager::SetTotalMissionPlays(
        SaturatingAdd(SwrveUserAttributesManager::totalMissionPlays(), 1));
}
}  // namespace

void MissionInitializer::OnConstruct() {
    // Set even when runsLevelSetUp is off, so that a scene carrying only the mission record can
    // answer the static queries too.
    instance = this;
    if (runsLevelSetUp) StartRoutine(LevelSetUp());
}

void MissionInitializer::OnRemoved() {
    // Only the current holder clears the pointer: when a newer initialiser has already taken over,
    // removing the older one must not wipe it.
    if (instance.Get() == this) instance = nullptr;
}

// ---- queries ----

MissionModes MissionInitializer::MissionType() {
    const MissionInitializer* mission = instance.Get();
    return mission ? mission->thisMission.type : MissionModes::None;
}

std::shared_ptr<StringData> MissionInitializer::GetMissionObjectiveData() {
    const MissionInitializer* mission = instance.Get();
    return mission
               ? mission->thisMission.GetLevelDescriptionData(GameMissionData::DescriptionOccurence::Ingame)
               : nullptr;
}

bool MissionInitializer::IsBossMission() {
    const MissionInitializer* mission = instance.Get();
    return mission && mission->thisMission.type == MissionModes::Boss;
}

// Gives killType whatever the mission's mode is; a caller that cares about boss missions alone has
// to ask IsBossMission too.
HitBoxType MissionInitializer::GetBossMissionHitType() {
    const MissionInitializer* mission = instance.Get();
    return mission ? mission->thisMission.killType : HitBoxType::Any;
}

bool MissionInitializer::IsFreelance() {
    const MissionInitializer* mission = instance.Get();
    if (!mission) return false;
    const MissionModes type = mission->thisMission.type;
    return type == MissionModes::FreelancePrey || type == MissionModes::FreelanceHunter ||
           mission->thisMission.isFreelanceMechanic;
}

bool MissionInitializer::IsFreelanceHunter() {
    const MissionInitializer* mission = instance.Get();
    if (!mission) return false;
    const GameMissionData& data = mission->thisMission;
    // Not a subset of IsFreelance: a daily hunt on a hunter passes here, but passes there only
    // when isFreelanceMechanic is set.
    return data.type == MissionModes::FreelanceHunter ||
           (data.type == MissionModes::DailyHunting && data.GetTargetType() == TypesOfEnemies::Hunter);
}

bool MissionInitializer::IsMission() {
    const MissionInitializer* mission = instance.Get();
    if (!mission) return false;
    const GameMissionData& data = mission->thisMission;
    // For a daily hunt, spawn ids 0, 1 and 2 count as a normal mission, while 3 and above do not.
    return data.type == MissionModes::Mission ||
           (data.type == MissionModes::DailyHunting && data.targetEnemySpawnID < 3);
}

// ---- the level set-up, one step per frame ----

engine::Routine MissionInitializer::LevelSetUp() {
    FindSceneSystems();
    co_await engine::NextFrame{};
    // Has to come before TakeSelectedMission, because the development start fills the selected
    // mission that is copied there. It is skipped once the tables are initialised.
    if (!GameDataHolder::initialized) DevelopmentStart();
    TakeSelectedMission();
    for (int step = kFirstSystemStep; step <= kLastSystemStep; ++step) {
        // The wait stands before the step, so the first system does not share a frame with
        // TakeSelectedMission, nor any system with the one before it.
        co_await engine::NextFrame{};
        InitSystem(step);
        PrepareEnemyModel(kLastSystemStep - step + 1);
    }
    co_await engine::NextFrame{};
    // Counted before the spawner is loaded, so a set-up that is abandoned there has already been
    // counted as a play.
    CountMissionPlay();
    if (!TutorialManager::IsAllDone()) {
        // Done before StartSetUp, which may activate these same hints when it starts the first
        // tutorial mission.
        if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get()) hints->InitIngame();
    }
    engine::Routine start = StartSetUp();
    co_await start;
}

void MissionInitializer::FindSceneSystems() {
    Keep(sceneLUT);
    // Made now when missing, so that no enemy or label makes them during play.
    static_cast<void>(AlertManager::Instance());
    static_cast<void>(TextIconManager::Instance());
    Leaderboards::Init();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Init();
}

// A map opened without a selected mission (a development start) plays the record set on the scene.
void MissionInitializer::TakeSelectedMission() {
    if (PlayerData::selectedMissionGameData) thisMission = *PlayerData::selectedMissionGameData;
    // Worked out after the copy because it describes the copied record. The static outlives the
    // scene, so each level set-up has to refresh it.
    isUnderwater = thisMission.IsUnderwater();
    if (SceneShaders* shaders = sceneShaders.Get()) shaders->Init();
}

// Each case takes one frame of LevelSetUp, so renumbering a case changes the order in which the
// systems come up. A number without a case initialises nothing but still uses its frame.
void MissionInitializer::InitSystem(int step) {
    switch (step) {
        case 3:
            if (PlayerMoveController* move = playerMoveController.Get()) move->Init();
            break;
        case 4:
            if (TutorialPositionersHolder* positioners = tutorialPositioner.Get()) positioners->Init();
            break;
        case 5:
            // Receives the LUT reference that FindSceneSystems settled; the LUT's own Init follows
            // only at step 11.
            if (QTEManager* qte = qteManager.Get()) qte->Init(sceneLUT.Get());
            break;
        case 6:
            if (Bonuses* bonus = bonuses.Get()) bonus->Init();
            break;
        case 7:
            if (GameGUI* hud = gameGUI.Get()) hud->Init();
            break;
        case 8:
            if (FPSController* look = fpsController.Get()) look->Init();
            break;
        case 9:
            if (FPSInputController* input = fpsInputController.Get()) input->LoadInputAxis();
            break;
        case 10:
            // Before the gun loads: the gun's scope shows the holder's picture.
            if (CameraHolder* cameras = cameraHolder.Get()) cameras->Init();
            break;
        case 11:
            if (LUTSystem::SceneLUT* lut = sceneLUT.Get()) lut->Init();
            break;
        case 12:
            if (EnemyDetect* detect = enemyDetect.Get()) {
                // Detection needs this camera's transform, so its Init is skipped when there is no
                // close-distance camera. The holder had its own Init at step 10.
                if (engine::Camera* camera = CameraHolder::fpsCloseDistanceCamera.Get())
                    detect->Init(camera->transform());
            }
            break;
        case 13:
            if (GUIController* gui = guiController.Get()) gui->Init();
            break;
        case 14:
            // SetUpAgain calls this Init again for every restart, so it has to bear repeating
            // within one scene.
            if (GameController* controller = inGameController.Get()) controller->Init();
            break;
        case 15:
            if (InfraVisionHelper* infra = infraVisionHelper.Get()) infra->Init();
            break;
        case 16:
            HitBoxes::Init();
            break;
        default:
            break;
    }
}

// The systems' steps are light: each also takes a step of preparing the
// mission's enemy models, so that the frame that fills the enemy pools only
// copies them.
void MissionInitializer::PrepareEnemyModel(int callsLeft) {
    // The result can be dropped because the loop's length is fixed: LevelSetUp makes its 14 calls
    // whatever a single call reports.
    if (MissionEnemyBundles* bundles = missionEnemyBundles.Get())
        static_cast<void>(bundles->PrepareNextModel(thisMission, callsLeft));
}

engine::Routine MissionInitializer::StartSetUp() {
    // Comes first so that it cannot undo what the steps below set, such as the infravision timer
    // and the lose reason.
    ResetHandler::ResetAll();
    engine::Routine spawner = LoadSpawner();
    co_await spawner;
    // LoadSpawner returns no status, so an empty enemySpawner is its only sign of failure. Leaving
    // here also means that RaiseEnd is not reached and no listener hears an end.
    if (!enemySpawner) co_return;  // abandoned: the player is back on the way to the menu
    engine::Routine gun = InitGun();
    co_await gun;
    // The HUD's second initialisation waits for the gun routine; its first ran at step 7, before
    // the gun was loaded.
    if (GameGUI* hud = gameGUI.Get()) hud->LateInit();
    if (MissionEnemyBundles* bundles = missionEnemyBundles.Get()) {
        // Awaited before SpawnEnemies, so that the mission's enemy bundles have been dealt with
        // when the spawners are prepared.
        engine::Routine enemies = bundles->LoadMissionEnemyBundles(thisMission);
        co_await enemies;
    }
    // When the equipped id has no row in the gun table, the infravision timer keeps the value it
    // had.
    if (const Gun* equipped = GameDataHolder::guns.Find(PlayerData::prefs().equippedGunID))
        InfraVisionHelper::SetInfravisionTimer(static_cast<float>(equipped->infraVisionTime));
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::NotDefined;
    SpawnPlayer();
    SpawnEnemies();
    SetProgressConditions();
    ShowPreGameOrStartTutorial();
    co_await engine::NextFrame{};
    // The clean-up follows the loading and spawning and precedes RaiseEnd, so its cost falls while
    // the loader is still waiting.
    engine::GC::Collect();
    engine::Resources::UnloadUnusedAssets();
    RaiseEnd();
}

// The loader waiting on this map hears the end through the hand-over, with
// the target's template as its pool keeps it, to show a copy of it.
void MissionInitializer::RaiseEnd() {
    const MissionEnemyBundles* bundles = missionEnemyBundles.Get();
    // Without the bundles component the listeners get a default-constructed template, so they must
    // be ready for one that holds no enemy.
    const PoolTemplate target =
        bundles ? bundles->GetEnemyTemplate(thisMission.GetTargetTemplateID()) : PoolTemplate{};
    if (OnEnd) {
        // The delegate is copied and cleared before the copy fires. A handler that subscribes
        // again during the call is thus kept for the next end, and the old handlers are not raised
        // a second time.
        const EventExtensions::EventDelegate<PoolTemplate, int> raised = OnEnd;
        OnEnd.Clear();
        raised.Fire(target, thisMission.GetTargetEnemyID());
    }
    // Raised whether or not OnEnd had listeners.
    LoaderHandOver::RaiseOnEnd(target, thisMission.GetTargetEnemyID());
}

// The map's own spawn controller when the scene holds one, else the map's spawner asset.
engine::Routine MissionInitializer::LoadSpawner() {
    // A controller already in the scene is taken as it is; only the one instantiated below gets
    // its Init call from here.
    if (SpawnController* existing = SpawnController::instance.Get()) {
        enemySpawner = existing;
        co_return;
    }
    // The level id ends both names: level 4 asks for the asset "MyEnemySpawners_map4" in the
    // bundle "enemyspawns/spawn4".
    const std::string level = std::to_string(thisMission.levelID);
    const std::string asset = std::string(kSpawnerAsset) + level;
    RoutineWithData lookup(*this, Vexmo::AssetBundles::AssetBundleManager::GetAssetFromBundle(
                                      std::string(kSpawnerBundle) + level, asset, nullptr, nullptr, true));
    co_await lookup.routine;
    // The cast gives null both for an empty result and for an asset of another type, so either
    // case ends as a missing spawner.
    const auto* found = dynamic_cast<const Vexmo::AssetBundles::BuiltinAsset*>(lookup.result().Get());
    const engine::Template* model = found ? found->templateAsset() : nullptr;
    SpawnController* spawn = nullptr;
    try {
        if (model) spawn = engine::Instantiate(*model).GetComponentInChildren<SpawnController>(true);
    } catch (const std::exception& failure) {
        // Bad content behind the asset: the set-up ends as for a missing one, not in a wait.
        AbandonSetUp("the spawner \"" + asset + "\" cannot be built: " + failure.what());
        co_return;
    }
    // Catches three cases at once: no asset, an asset without a template, and a built object that
    // holds no SpawnController.
    if (!spawn) {
        AbandonSetUp("the spawner \"" + asset + "\" cannot be supplied");
        co_return;
    }
    // This assignment is what lets StartSetUp go on after its wait.
    enemySpawner = spawn;
    spawn->Init();
}

// Without its spawner the mission cannot run: tell the player, give the
// mission's energy back and return to the menu rather than leave the player
// behind a closed loader with input off.
void MissionInitializer::AbandonSetUp(const std::string& reason) {
    engine::LogError(std::string(kLogTag) + reason);
    if (!PlayerData::prefs().unlimitedEnergy) PlayerData::AddEnergy(thisMission.energyCost);
    PopupHelper::ShowErrorPopup("popup_connection_error");
    Global::inputEnabled = true;
    MissionLoaderScreen::Open();
    Global::levelToLoad = "MenuNEW";
    GameStatusHolder::gameStatus = GameStatus::Menu;
    // The callbacks capture nothing, so they do not depend on this component still existing when
    // they run.
    MissionLoaderScreen::Close(
        Global::levelToLoad,
        [] {
            if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayMenuMusic();
            MissionLoaderScreen::Continue("GoToMenu");
        },
        [] { Global::inputEnabled = true; });
}

// Runs InitGunC as a routine of this component, so the load goes ahead even when the caller does
// not wait for the returned routine.
engine::Routine MissionInitializer::InitGun() {
    return StartRoutine(InitGunC());
}

engine::Routine MissionInitializer::InitGunC() {
    if (GunController* guns = gunController.Get()) {
        engine::Routine load = guns->LoadGun(PlayerData::prefs().equippedGunID, zoomKnob.Get());
        co_await load;
    }
    // Outside the branch on purpose of order: both cameras go off after the load has ended, and
    // also when there is no gun controller.
    SetCameraActive(CameraHolder::fpsCloseDistanceCamera, false);
    SetCameraActive(CameraHolder::gunCamera, false);
}

void MissionInitializer::SpawnPlayer() {
    GameController::startHeroRotation = static_cast<float>(thisMission.playerStartRot);
    if (PlayerSpawnHelper* spawner = playerSpawner.Get()) spawner->SpawnPlayer(thisMission.playerSpawnID);
}

// Repeated by SetUpAgain on the same spawner, so PrepareMissionSpawners has to accept being called
// again.
void MissionInitializer::SpawnEnemies() {
    if (SpawnController* spawn = enemySpawner.Get()) spawn->PrepareMissionSpawners(thisMission);
}

void MissionInitializer::SetProgressConditions() {
    MissionProgressController* progress = progressController.Get();
    // The reference set on the scene comes first and the static instance is the fallback. With
    // neither, the mission runs without progress conditions.
    if (!progress) progress = MissionProgressController::instance.Get();
    if (!progress) return;
    progress->InitializeMissionConditions(thisMission.GetTargetEnemyID(), thisMission.targetsToKill,
                                          thisMission.killType, static_cast<float>(thisMission.timeForKill),
                                          thisMission.GetTargetEnemyQuantity());
}

// The first tutorial mission has no pre-game page: it starts at once.
void MissionInitializer::ShowPreGameOrStartTutorial() {
    if (TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) {
        // The callee tests the same tutorial step again; that test matters to its other callers,
        // the two restart paths.
        ShowPreGameWhenPastTheFirstKill();
        return;
    }
    if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get()) hints->Activate();
    if (GameController* controller = inGameController.Get()) controller->StartTutorialGame();
}

// What a restart, a paid respawn and the second pre-game switch share.
void MissionInitializer::SetUpAgain() {
    ResetHandler::ResetAll();
    InfraVisionHelper::ResetInfravision();
    GameStatusHolder::loseReason = GameStatusHolder::LoseReason::NotDefined;
    SpawnPlayer();
    // Here the controller is initialised after the player is spawned, whereas in the first set-up
    // its Init ran at step 14, before the spawn.
    if (GameController* controller = inGameController.Get()) controller->Init();
    SpawnEnemies();
}

// Before the first kill is learned this does nothing at all; unlike ShowPreGameOrStartTutorial it
// does not start the tutorial instead.
void MissionInitializer::ShowPreGameWhenPastTheFirstKill() {
    if (!TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) return;
    if (GameController* controller = inGameController.Get()) controller->PreGamePage();
}

void MissionInitializer::SwitchToPreGameRestart() {
    SetUpAgain();
    CountMissionPlay();
    ShowPreGameWhenPastTheFirstKill();
}

// The counterpart of SwitchToPreGameRestart: it arms the progress conditions afresh but counts no
// new play.
void MissionInitializer::SwitchToPreGame() {
    SetUpAgain();
    SetProgressConditions();
    ShowPreGameWhenPastTheFirstKill();
    // Opening is left to the callback, so it happens when Close runs that callback and not right
    // after this call.
    MissionLoaderScreen::Close(
        "", [] { MissionLoaderScreen::Open(); }, nullptr);
}
