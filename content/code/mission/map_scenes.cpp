#include "content/code/mission/map_scenes.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/fx/sound_templates.h"
#include "content/code/mission/map_props.h"
#include "content/code/mission/map_scene_effects.h"
#include "content/code/mission/map_terrain.h"
#include "content/code/mission/mission_scene_parts.h"
#include "content/code/sequences/hero_templates.h"
#include "content/code/sequences/qte_rig_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/mathf.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "game/economy/in_game_popup_factory.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_gui_info.h"
#include "game/enemy/nav_point_route.h"
#include "game/fx/camera/cam_sway.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/scene/scene_shaders.h"
#include "game/fx/scene_lut.h"
#include "game/menus/post_game_controller.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_manager_fix.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/mission_timer.h"
#include "game/mission/spawn_controller.h"
#include "game/mission/spawn_holder.h"
#include "game/mission/spawners/base_normal_spawner.h"
#include "game/mission/spawners/daily_hunt1_spawner.h"
#include "game/mission/spawners/daily_hunt2_spawner.h"
#include "game/mission/spawners/freelance_spawner.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/input/pad_button.h"
#include "game/player/look/follow.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/fps_input_controller.h"
#include "game/player/look/player_move.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/look/player_spawn_helper.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/qte_break_part_manager.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"
#include "game/sequences/qte_pre_part_manager.h"
#include "game/sequences/qte_prepare_tap_stage_manager.h"
#include "game/sequences/qte_success_part.h"
#include "game/sequences/qte_success_part_next_qte.h"
#include "game/sequences/qte_tap_stage_manager.h"
#include "game/sequences/qte_zoomed_pre_part_manager.h"
#include "game/shot/meshcast/drcs.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"

namespace content {
namespace {

// The HUD elements by number.
constexpr int kMoveLeftElement = 3;
constexpr int kMoveRightElement = 4;
constexpr int kZoomElement = 5;
constexpr int kShootElement = 6;
constexpr int kReloadElement = 7;
constexpr int kInfravisionElement = 8;
constexpr int kPauseElement = 9;
constexpr size_t kZoomKnobElement = 10;

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 position = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetPosition(position);
    return object;
}

// The scope's field of view at each zoom level: a level magnifies the view
// with the scope down (48 degrees, the weapon's zoomOutFov) by its number, so
// the scoped view narrows and the look, whose sensitivity follows the field
// of view, turns more finely. Keys at every level up to beyond the strongest
// gun's, with the slopes between them.
engine::AnimationCurve ScopeFovCurve() {
    constexpr float kUnscopedFov = 48;
    constexpr int kLevels = 20;
    const float halfTangent = std::tan(kUnscopedFov / 2 * engine::Mathf::Deg2Rad);
    const auto fov = [&](int level) {
        return 2 * std::atan(halfTangent / static_cast<float>(level)) * engine::Mathf::Rad2Deg;
    };
    std::vector<engine::Keyframe> keys;
    for (int level = 1; level <= kLevels; ++level) {
        const float in = level > 1 ? fov(level) - fov(level - 1) : fov(2) - fov(1);
        const float out = level < kLevels ? fov(level + 1) - fov(level) : in;
        keys.push_back({static_cast<float>(level), fov(level), in, out});
    }
    return engine::AnimationCurve(std::move(keys));
}

// A part of a rig, placed against its parent.
engine::GameObject& Part(engine::Transform& parent, const std::string& name,
                         engine::Vector3 localPosition = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

void BuildTerrain(const MapLayoutRecord& layout) {
    engine::GameObject& ground = engine::GameObject::Create("Terrain");
    ground.SetLayer(engine::LayerMask::NameToLayer("Terrain"));
    TerrainShape shape = MakeTerrainShape(layout);
    auto mesh = std::make_shared<engine::Mesh>(layout.scene + " terrain");
    mesh->SetVertices(std::move(shape.vertices));
    mesh->SetTriangles(std::move(shape.triangles));
    mesh->RecalculateBounds();
    auto& collider = ground.AddComponent<engine::MeshCollider>();
    collider.sharedMesh = mesh;
    // The terrain never changes: its tree is taken with the map, not built by
    // the first ground probe; the layouts' read-ahead has usually built it.
    collider.BuildIndex();
}

PlayerSpawnHelper& BuildPlayerSpawns(const MapLayoutRecord& layout) {
    engine::GameObject& holder = engine::GameObject::Create("PlayerSpawns");
    auto& helper = holder.AddComponent<PlayerSpawnHelper>();
    for (size_t i = 0; i < layout.playerSpawns.size(); ++i) {
        const PlayerSpawnRecord& spawn = layout.playerSpawns[i];
        if (spawn.position.size() != 3) {
            throw std::invalid_argument(layout.scene + " player spawn " + std::to_string(i) +
                                        ": a position needs three numbers");
        }
        engine::GameObject& point = Child(holder.transform(), "Spawn" + std::to_string(i),
                                          {spawn.position[0], spawn.position[1], spawn.position[2]});
        point.transform().SetRotation(engine::Quaternion::Euler(0, spawn.yaw, 0));
        auto& move = point.AddComponent<PlayerMove>();
        move.axisObject = &point.transform();
        helper.playerSpawnPoints.emplace_back(&move);
        helper.spawnSpecificObjects.emplace_back();
    }
    return helper;
}

// The player: the rig the spawn point places and the move controller slides,
// the node under it that the look controller turns in yaw, and on that node
// the hero model, whose gun's aim pose carries the pitch: the set-up hangs
// the weapons holder (and with it the loaded gun and the first-person
// camera) from the hero gun's hands. The gun and input controllers beside it.
// The gun itself is loaded by the set-up.
struct PlayerRig {
    FPSController* look = nullptr;
    HeroAim* hero = nullptr;
    GunController* guns = nullptr;
    FPSInputController* input = nullptr;
    PlayerMoveController* move = nullptr;
    InfraVisionHelper* infraVision = nullptr;
    EnemyDetect* enemyDetect = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* fpsCamHolder = nullptr;
    CamSway* sway = nullptr;
};

const engine::Template& Template(std::string_view name);

HeroAim& BuildHero(engine::Transform& player, FPSController& look) {
    engine::GameObject& model = engine::Instantiate(Template("HeroAim"), player);
    HeroAim* hero = model.GetComponent<HeroAim>();
    if (!hero) throw std::invalid_argument("the template \"HeroAim\" lacks its hero");
    hero->fpsController = &look;
    look.heroAim = hero;
    // The pitch stops where the hero's aim pose does: beyond, the view would
    // hold still while the look controller's angle ran on.
    look.minimumY = look.baseMinimumY = hero->minAngle;
    look.maximumY = look.baseMaximumY = hero->maxAngle;
    return *hero;
}

PlayerRig BuildPlayerRig(PlayerSpawnHelper& playerSpawns) {
    PlayerRig rig;
    engine::GameObject& root = engine::GameObject::Create("PlayerRig");
    rig.move = &root.AddComponent<PlayerMoveController>();
    engine::GameObject& player = Part(root.transform(), "Player");
    rig.player = &player.transform();
    rig.look = &player.AddComponent<FPSController>();
    rig.hero = &BuildHero(player.transform(), *rig.look);
    // Until the hero's gun takes it, the weapons holder waits at the eyes: a
    // shot along the ground would meet the terrain.
    engine::GameObject& weapons = Part(player.transform(), "WeaponsHolder", {0, kHeroEyeHeight, 0});
    rig.look->weaponHolder = &weapons.transform();
    engine::GameObject& camHolder = Part(weapons.transform(), "FPSCamHolder");
    rig.fpsCamHolder = &camHolder.transform();
    engine::GameObject& camera = Part(camHolder.transform(), "FPSCamera");
    // The scene's first-person camera is the one the shots and the lessons look through.
    CameraHolder::fpsCloseDistanceCamera = &camera.AddComponent<engine::Camera>();
    // The hand-held drift of the scoped view; it follows no target, so only
    // its noise moves the view, through the look controller.
    rig.sway = &camera.AddComponent<CamSway>();
    rig.look->swayController = rig.sway;
    playerSpawns.player = &player.transform();
    playerSpawns.moveController = rig.move;

    engine::GameObject& controls = engine::GameObject::Create("GunController");
    rig.guns = &controls.AddComponent<GunController>();
    rig.guns->fpsController = rig.look;
    rig.guns->weaponsHolder = &weapons.transform();
    rig.guns->fpsCamHolder = &camHolder.transform();
    rig.guns->zoomFovCurve = ScopeFovCurve();
    rig.input = &controls.AddComponent<FPSInputController>();
    rig.input->FPSmotor = rig.look;
    rig.input->gunHanddle = rig.guns;
    rig.infraVision = &engine::GameObject::Create("InfraVision").AddComponent<InfraVisionHelper>();
    rig.enemyDetect = &engine::GameObject::Create("EnemyDetect").AddComponent<EnemyDetect>();
    return rig;
}

// Every QTE part that poses or shows the hero names the player's.
void LinkHeroToQTE(const QTEManager& qte, HeroAim& hero) {
    const auto link = [&hero](const auto& part) {
        if (auto* found = part.Get()) found->heroAim = &hero;
    };
    link(qte.BreakPartManager);
    link(qte.prePartManager);
    link(qte.zoomedPrePartManager);
    link(qte.part1Manager);
    link(qte.deathPart);
    link(qte.successPartManager);
    link(qte.successPartNextQTEManager);
    link(qte.preparePart1Manager);
}

// A template the map needs; a pack without it cannot run the map.
const engine::Template& Template(std::string_view name) {
    const engine::Template* source = engine::Resources::LoadTemplate(name);
    if (!source) throw std::invalid_argument("a map scene needs the template \"" + std::string(name) + "\"");
    return *source;
}

engine::GameObject& Rig(std::string_view name) {
    return engine::Instantiate(Template(name));
}

template <class T>
T& Required(engine::GameObject& rig, std::string_view name) {
    T* found = rig.GetComponentInChildren<T>(true);
    if (!found) throw std::invalid_argument("the template \"" + std::string(name) + "\" lacks its system");
    return *found;
}

template <class Button = GameGUIButton>
Button& HudButton(const GameGUI& hud, int element) {
    Button* found = hud.elements[static_cast<size_t>(element)]->GetComponent<Button>();
    if (!found)
        throw std::invalid_argument("the HUD element " + std::to_string(element) + " lacks its button");
    return *found;
}

// The HUD's buttons call the player's gun and sideways movement; the touch
// router finds them through the HUD camera, and the zoom knob turns the gun's
// zoom. The gun's unscoped shots scatter inside the HUD's crosshair, and the
// off-screen arrows place what the first-person camera misses on the HUD.
void BindHud(engine::GameObject& gui, const PlayerRig& player, MissionInitializer& initializer) {
    engine::Camera* camera = gui.GetComponentInChildren<engine::Camera>(true);
    CameraHolder::guiCamera = camera;
    player.input->GUICamera = camera;
    GameGUI& hud = *gui.GetComponentInChildren<GameGUI>(true);
    hud.enemyDetect = player.enemyDetect;
    player.enemyDetect->enemyInfo = &Required<EnemyGUIInfo>(gui, "InGameGUI");
    player.guns->crosshair = hud.crossHair;
    IndicatorsSystem& indicators = Required<IndicatorsSystem>(gui, "InGameGUI");
    indicators.guiCam = camera;
    indicators.fpsCam = CameraHolder::fpsCloseDistanceCamera;
    indicators.heroAim = player.hero;
    // The scope overlay drifts with the view's sway.
    Required<Follow>(gui, "InGameGUI").camSway = player.sway;
    HudButton(hud, kZoomElement).actionToRun.AddCall(player.guns, "Zoom");
    HudButton(hud, kShootElement).actionToRun.AddCall(player.guns, "Shoot");
    HudButton(hud, kReloadElement).actionToRun.AddCall(player.guns, "Reload");
    auto& infravision = HudButton<InGameButton>(hud, kInfravisionElement);
    infravision.control = player.infraVision;
    infravision.methodToCall = "Click";
    if (auto* key = hud.elements[kInfravisionElement]->GetComponentInChildren<PadButton>(true)) {
        key->script = player.infraVision;
        key->methodToRun = "Click";
    }
    // The pause button does what the back key does in play: the full pause.
    auto& pause = HudButton<InGameButton>(hud, kPauseElement);
    pause.control = initializer.inGameController.Get();
    pause.methodToCall = "BackButtonAction";
    for (const auto& [element, command] :
         {std::pair{kMoveLeftElement, "MoveLeft"}, {kMoveRightElement, "MoveRight"}}) {
        auto& move = HudButton<GameMoveButton>(hud, element);
        move.actionToRun.AddCall(player.move, command);
        move.releaseAction.AddCall(player.move, "MoveStop");
    }
    ZoomKnob* knob = hud.elements[kZoomKnobElement]->GetComponent<ZoomKnob>();
    knob->gunHandler = player.guns;
    initializer.zoomKnob = knob;
    player.input->zoomKnob = knob->collider;
}

// The in-game systems the mission set-up initialises, each on an object of its
// own or from its template; the set-up is handed the lot and runs once the
// scene is whole (its object comes on last).
void BuildMissionSetUp(const MapLayoutRecord& layout, PlayerSpawnHelper& playerSpawns) {
    const PlayerRig player = BuildPlayerRig(playerSpawns);
    engine::GameObject& gui = Rig("InGameGUI");
    engine::GameObject& qte = Rig(kQTETemplate);
    // The kill camera's host makes its rig from the template when the mission controller starts it.
    engine::GameObject& killCam = engine::GameObject::Create("KillCamManager");
    auto& killCams = killCam.AddComponent<KillCamManager>();
    killCams.killCameraTemplate = &Template("KillCamRig");
    killCams.inGameHero = player.hero;
    engine::GameObject& lut = Rig("SceneLUT");
    auto& controller = engine::GameObject::Create("GameController").AddComponent<GameController>();
    controller.guiController = &Required<GUIController>(gui, "InGameGUI");
    controller.missionTimer = &Required<MissionTimer>(gui, "InGameGUI");
    auto& results = Required<PostGameController>(gui, "InGameGUI");
    controller.postGameController = &results;
    controller.qteManager = &Required<QTEManager>(qte, kQTETemplate);
    controller.inGameHeroModel = player.hero;
    LinkHeroToQTE(*controller.qteManager, *player.hero);
    controller.killCamManager = engine::Ref<engine::GameObject>(killCam);
    controller.playerMoveController = player.move;
    auto& popups = controller.gameObject().AddComponent<InGamePopupFactory>();
    popups.guiController = controller.guiController;
    popups.gameController = engine::Ref<GameController>(controller);
    auto& bonuses = engine::GameObject::Create("Bonuses").AddComponent<Bonuses>();

    engine::GameObject& root = engine::GameObject::Create("MissionInitializer");
    root.SetActive(false);
    auto& progress = root.AddComponent<MissionProgressController>();
    auto& enemyBundles = root.AddComponent<MissionEnemyBundles>();
    auto& initializer = root.AddComponent<MissionInitializer>();
    initializer.runsLevelSetUp = true;
    initializer.progressController = &progress;
    initializer.missionEnemyBundles = &enemyBundles;
    initializer.inGameController = &controller;
    auto& sceneLinks = engine::GameObject::Create("GameManagerFix").AddComponent<GameManagerFix>();
    sceneLinks.missionInitializer = &initializer;
    sceneLinks.gameController = &controller;
    results.mapInitializer = &initializer;
    initializer.guiController = controller.guiController;
    initializer.gameGUI = &Required<GameGUI>(gui, "InGameGUI");
    initializer.tutorialPositioner = &Required<TutorialPositionersHolder>(gui, "InGameGUI");
    initializer.qteManager = controller.qteManager;
    initializer.sceneLUT = &Required<LUTSystem::SceneLUT>(lut, "SceneLUT");
    initializer.sceneShaders = &PlaceSceneGraphics(layout.underwater);
    initializer.bonuses = &bonuses;
    initializer.playerSpawner = &playerSpawns;
    initializer.fpsController = player.look;
    initializer.gunController = player.guns;
    initializer.fpsInputController = player.input;
    initializer.playerMoveController = player.move;
    initializer.infraVisionHelper = player.infraVision;
    initializer.enemyDetect = player.enemyDetect;
    initializer.cameraHolder =
        &PlaceCameraHolder(*CameraHolder::fpsCloseDistanceCamera, *controller.qteManager);
    enemyBundles.arrowPointerTemplate = &Template("TargetArrow");
    BindHud(gui, player, initializer);
    PlaceMapSceneEffects({player.player, player.fpsCamHolder, CameraHolder::fpsCloseDistanceCamera.Get(),
                          &controller, player.infraVision, &gui, controller.qteManager.Get()});
    PlaceMapProps({layout.underwater, layout.terrainHeight, CameraHolder::fpsCloseDistanceCamera.Get(),
                   controller.bokehManager.Get(), controller.qteManager.Get()});
    auto& holder = root.AddComponent<SpawnHolder>();
    const float stand = layout.underwater ? layout.terrainHeight + 22 : 0;
    holder.bossSpawnPos = &Child(root.transform(), "BossSpawnPos", {0, stand, 14}).transform();
    holder.postGameHeroPos = &Child(root.transform(), "PostGameHeroPos", {0, stand, 4}).transform();
    root.SetActive(true);
}

BaseSpawner& AddSpawner(engine::GameObject& object, const MapSpawnerRecord& spawner,
                        const std::string& where) {
    if (spawner.kind == "normal") return object.AddComponent<BaseNormalSpawner>();
    if (spawner.kind == "freelance") return object.AddComponent<FreelanceSpawner>();
    if (spawner.kind == "daily1") return object.AddComponent<DailyHunt1Spawner>();
    if (spawner.kind == "daily2") return object.AddComponent<DailyHunt2Spawner>();
    throw std::invalid_argument(where + ": no spawner kind \"" + spawner.kind + "\"");
}

}  // namespace

void BuildMapSpawners(const std::shared_ptr<const MapLayoutRecord>& shared, engine::GameObject& root) {
    const MapLayoutRecord& layout = *shared;
    auto& controller = root.AddComponent<SpawnController>();
    engine::GameObject& pool = Child(root.transform(), "Routes");
    // The routes' points come over the next frames: this frame of the set-up is heavy enough.
    const std::vector<NavPointRoute*> routes =
        StartMapRoutes(layout.scene, {shared, &layout.routes}, pool.transform());
    for (const MapSpawnerRecord& spawner : layout.spawners) {
        const std::string where = layout.scene + " spawner " + std::to_string(spawner.index);
        if (spawner.index < 0) throw std::invalid_argument(where + ": a negative index");
        engine::GameObject& object = Child(root.transform(), "Spawner" + std::to_string(spawner.index));
        BaseSpawner& made = AddSpawner(object, spawner, where);
        for (size_t k = 0; k < spawner.routes.size(); ++k) {
            const int poolRoute = spawner.routes[k];
            if (poolRoute < 1 || poolRoute > static_cast<int>(routes.size())) {
                throw std::invalid_argument(where + ": no pool route " + std::to_string(poolRoute));
            }
            made.navPointSpawnDict.Add(static_cast<int>(k) + 1, routes[static_cast<size_t>(poolRoute - 1)]);
        }
        const auto slot = static_cast<size_t>(spawner.index);
        if (controller.newSpawners.size() <= slot) controller.newSpawners.resize(slot + 1);
        controller.newSpawners[slot] = &made;
    }
}

void BuildMapScene(const MapLayoutRecord& layout) {
    // The mesh-cast registry first: enemy bodies made by the set-up register
    // with it, and the shots and the crosshair cast through it.
    engine::GameObject::Create("DRCS").AddComponent<DRCS>();
    PlaceHitFeedback();
    BuildTerrain(layout);
    Rig(AmbientSoundTemplateName(layout.level));
    BuildMissionSetUp(layout, BuildPlayerSpawns(layout));
}

namespace {

// Read when built, so a scene or asset reads the layout of the content root it is built under.
// The spawner asset's routes get their points in later frames, where a bad link would strand
// the loader: a layout that does not hold fails the scene, or the asset inside the set-up's
// guard, instead. A layout is read once while its file stays as it is, so it is checked once.
std::shared_ptr<const MapLayoutRecord> CheckedMapLayout(int level) {
    auto layout = SharedMapLayout(engine::Resources::ContentRoot(), level);
    static std::weak_ptr<const MapLayoutRecord> checked;
    if (checked.lock() != layout) {
        CheckRouteLinks(layout->scene, layout->routes);
        checked = layout;
    }
    return layout;
}

}  // namespace

void RegisterMapScenes() {
    PrefetchMapLayouts(engine::Resources::ContentRoot());
    for (const int level : kMapLevels) {
        engine::SceneManager::RegisterScene(MapSceneName(level),
                                            [level] { BuildMapScene(*CheckedMapLayout(level)); });
        engine::Resources::RegisterTemplate(SpawnerAssetName(level), [level](engine::GameObject& root) {
            BuildMapSpawners(CheckedMapLayout(level), root);
        });
    }
}

static const ContentRegistration kMapScenes{"mission", &RegisterMapScenes};

}  // namespace content
