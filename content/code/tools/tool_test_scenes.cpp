/*
 * Assembles a small scene for each test tool and registers them all from one table. A builder
 * creates the objects its tool works on, adds the tool's component and fills in the fields by
 * hand, as no scene file supplies them. Ball and Marker make the visible and the invisible objects
 * that most builders start from. The builders share no state, so each scene can be changed without
 * regard to the others.
 */
#include "content/code/tools/tool_test_scenes.h"

#include <memory>

#include "content/code/content_registration.h"
#include "content/code/enemy/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "game/enemy/nav_point_route.h"
#include "game/player/look/player_move.h"
#include "game/player/look/player_spawn_helper.h"
#include "game/tools/angle_test.h"
#include "game/tools/bezier_curve.h"
#include "game/tools/colliders_test.h"
#include "game/tools/draw_restricted_player_zone.h"
#include "game/tools/nav_point_spawn_controller.h"
#include "game/tools/point_test_old.h"
#include "game/tools/spawner_test.h"
#include "game/tools/test_scripts.h"
#include "game/tools/trailer_controller.h"

namespace content {

namespace {

// Makes a visible sphere at a world position and returns it, so that callers can chain the
// component under test.
engine::GameObject& Ball(const char* name, engine::Vector3 at) {
    engine::GameObject& cube = engine::CreatePrimitiveObject(engine::PrimitiveType::Sphere);
    cube.SetName(name);
    cube.transform().SetPosition(at);
    return cube;
}

// An empty object with nothing to draw, for places and reference points. It returns the transform,
// so a caller that adds components goes through gameObject().
engine::Transform& Marker(const char* name, engine::Vector3 at) {
    engine::GameObject& marker = engine::GameObject::Create(name);
    marker.transform().SetPosition(at);
    return marker.transform();
}

void BuildMoveTest() {
    (void)Ball("Moved", {0, 0, 10}).AddComponent<Move>();
}

void BuildToggleTest() {
    engine::GameObject& toggled = Ball("Toggled", {0, 0, 10});
    // The component sits on an object of its own, so switching the ball off leaves its host
    // active.
    engine::GameObject::Create("Test1").AddComponent<Test1>().go = toggled;
}

void BuildCameraReplacementTest() {
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& test = camera.gameObject().AddComponent<TestCamera>();
    test.cam = camera;
    test.shader = engine::Shader::Find("Standard");
    test.useReplacement = true;
}

void BuildFlowItemTest() {
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& item = Ball("FlowItem", {static_cast<float>(i) * 2, 0, 10});
        // Replaces the shared name given by Ball, so the items are FlowItem0 to FlowItem2, at x 0,
        // 2 and 4 with priorities 0, 1 and 2.
        item.SetName("FlowItem" + std::to_string(i));
        auto& flow = item.AddComponent<TestFlowItem>();
        flow.priority = i;
        flow.canDeselect = true;
    }
}

void BuildTrailerTest() {
    engine::GameObject& host = engine::GameObject::Create("TrailerController");
    // Kept inactive while the lists and the index are filled in, so that whatever the controller
    // does on activation finds them set. Switching it on earlier would show it empty lists.
    host.SetActive(false);
    auto& trailer = host.AddComponent<TrailerController>();
    trailer.enemyLists = {
        {{{2, 0}, {3, 1}}},
        {{{4, 2}, {5, 3}, {6, 4}}},
    };
    trailer.listIndex = 1;
    host.SetActive(true);
}

void BuildTriggerTest() {
    engine::GameObject& volume = engine::GameObject::Create("TriggerTest");
    volume.AddComponent<engine::BoxCollider>().isTrigger = true;
    (void)volume.AddComponent<TriggerTest>();
    // The ball starts at height 3 and has both a collider and a rigidbody, so that physics moves
    // it and the trigger has something to meet.
    engine::GameObject& body = Ball("Falling", {0, 3, 0});
    (void)body.AddComponent<engine::BoxCollider>();
    (void)body.AddComponent<engine::Rigidbody>();
}

// Two bodies stand 2 apart, each with a child placed one unit above it before it is parented. The
// child has a rigidbody of its own, which makes a nested pair.
void BuildCollidersTest() {
    engine::GameObject& host = engine::GameObject::Create("CollidersTest");
    auto& test = host.AddComponent<CollidersTest>();
    test.sceneName = kCollidersTestScene;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& root = Ball("Body", {static_cast<float>(i) * 2, 1, 5});
        root.SetName("Body" + std::to_string(i));
        (void)root.AddComponent<engine::BoxCollider>();
        auto& body = root.AddComponent<engine::Rigidbody>();
        engine::GameObject& child = Ball("Child", {static_cast<float>(i) * 2, 2, 5});
        child.transform().SetParent(&root.transform());
        (void)child.AddComponent<engine::Rigidbody>();
        // Only the root's rigidbody is listed; the child's is left for the test to meet through
        // the hierarchy or not at all.
        test.rigids.emplace_back(body);
    }
}

// The original is a live object in the scene, not a registered template, so it is visible beside
// whatever is made from it.
void BuildReferenceSpawner() {
    engine::GameObject& original = Ball("Reference", {0, 0, 10});
    engine::GameObject::Create("ReferenceSpawner").AddComponent<ReferenceSpawner>().go = original;
}

void BuildNavPointSpawnTest() {
    auto& route = engine::GameObject::Create("Route").AddComponent<NavPointRoute>();
    auto& spawner =
        engine::GameObject::Create("NavPointSpawnController").AddComponent<NavPointSpawnController>();
    spawner.navPointRoute = route;
    // Keeps the order of the kinds, so entry 0 is kind 2 and entry 2 is kind 4. The enemy
    // templates must be registered by the time this scene is built.
    for (const int kind : kSpawnTestEnemyKinds)
        spawner.enemyObjects.push_back(engine::Resources::LoadTemplate(EnemyTemplateName(kind)));
}

// Wires a chain: the helper holds the player and three spawn points at x 0, 10 and 20, and the
// test on the camera holds the helper. A new spawn point has to be added to the helper's list as
// well as to the scene.
void BuildSpawnerTest() {
    engine::GameObject& rig = engine::GameObject::Create("PlayerRig");
    engine::Transform& hero = Marker("Player", {});
    hero.SetParent(&rig.transform());
    auto& helper = engine::GameObject::Create("PlayerSpawner").AddComponent<PlayerSpawnHelper>();
    helper.player = hero;
    for (int i = 0; i < 3; ++i) {
        auto& point =
            Marker("SpawnPoint", {static_cast<float>(i) * 10, 0, 0}).gameObject().AddComponent<PlayerMove>();
        point.gameObject().SetName("SpawnPoint" + std::to_string(i));
        helper.playerSpawnPoints.emplace_back(point);
    }
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& test = camera.gameObject().AddComponent<SpawnerTest>();
    test.cam = camera;
    test.playerSpawner = helper;
}

void BuildTurnCurveTest() {
    auto& test = Marker("PointTestOld", {2, 0, 1}).gameObject().AddComponent<PointTestOld>();
    test.p0 = {0, 0};
    test.p1 = {0, 4};
    test.p2 = {4, 4};
    test.p3 = {8, 4};
    // Built from the four fields, so they must be set first. The points go 4 up the second axis,
    // then 8 along the first, which gives the curve a right-angled turn.
    test.bezierCurve = std::make_shared<BezierCurve>(test.p0, test.p1, test.p2, test.p3);
}

void BuildRestrictedZoneTest() {
    engine::GameObject& point = Marker("PlayerSpawnPoint", {0, 0, 0}).gameObject();
    auto& move = point.AddComponent<PlayerMove>();
    move.distanceLeft = 2;
    move.distanceRight = 4;
    // Reset is called by hand and last, once the PlayerMove on the same object has its distances,
    // 2 to the left and 4 to the right.
    point.AddComponent<DrawRestrictedPlayerZone>().Reset();
}

// The holder and P1 share one position, and P2 lies (3, 4, 4) from it: 5 away on the ground plane
// (3 and 4 make 5) and 4 up, an elevation of about 38.7 degrees to check against.
void BuildAngleTest() {
    auto& test = engine::GameObject::Create("AngleTest").AddComponent<AngleTest>();
    test.holder = Marker("Holder", {0, 1, 0});
    test.p1 = Marker("P1", {0, 1, 0});
    test.p2 = Marker("P2", {3, 5, 4});
    test.deb1 = Marker("Debug1", {});
}

struct ToolScene {
    const char* name;
    void (*build)();
};

// A new scene needs a name in the header, a builder above and a row here; without the row it is
// never registered.
const ToolScene kScenes[] = {
    {kMoveTestScene, &BuildMoveTest},
    {kToggleTestScene, &BuildToggleTest},
    {kCameraReplacementTestScene, &BuildCameraReplacementTest},
    {kFlowItemTestScene, &BuildFlowItemTest},
    {kTrailerTestScene, &BuildTrailerTest},
    {kTriggerTestScene, &BuildTriggerTest},
    {kCollidersTestScene, &BuildCollidersTest},
    {kReferenceSpawnerScene, &BuildReferenceSpawner},
    {kNavPointSpawnTestScene, &BuildNavPointSpawnTest},
    {kSpawnerTestScene, &BuildSpawnerTest},
    {kTurnCurveTestScene, &BuildTurnCurveTest},
    {kRestrictedZoneTestScene, &BuildRestrictedZoneTest},
    {kAngleTestScene, &BuildAngleTest},
};

void RegisterToolTestScenes() {
    for (const ToolScene& scene : kScenes) engine::SceneManager::RegisterScene(scene.name, scene.build);
}

}  // namespace

static const ContentRegistration kToolTestScenes{"tools-test-scenes", &RegisterToolTestScenes};

}  // namespace content
