/*
 * Registers the ads sample's scenes, its button template and its settings asset, and builds the
 * scenes from code. RegisterAdsSample only stores names with builder functions; the objects come
 * into being when a builder runs. Most builders just put components on fresh objects, while
 * BuildGame wires a whole paddle game, where the controller, the ball, the paddles and the walls
 * hold references to one another. Those references are set by hand after both ends exist, so the
 * order of the statements in the builders matters.
 */
#include "content/code/tools/ads_sample_scenes.h"

#include <memory>

#include "content/code/content_registration.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/text_mesh.h"
#include "game/tools/ads/ad_mob_test.h"
#include "game/tools/ads/ball_control.h"
#include "game/tools/ads/debug_counter_incrementer.h"
#include "game/tools/ads/example_settings.h"
#include "game/tools/ads/game_controller.h"
#include "game/tools/ads/instant_video_example.h"
#include "game/tools/ads/loader_example.h"
#include "game/tools/ads/menu_example.h"
#include "game/tools/ads/player_controls.h"

namespace content {

namespace {

using namespace Vexmo::Ads::Example;

// Sets the world position; the object has no parent, so it is also the local one.
engine::GameObject& Placed(const char* name, engine::Vector3 at) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    return object;
}

void BuildLoader() {
    engine::GameObject& loader = engine::GameObject::Create("Loader");
    (void)loader.AddComponent<engine::AudioListener>();
    (void)loader.AddComponent<LoaderExample>();
}

void BuildMenu() {
    (void)engine::GameObject::Create("Menu").AddComponent<MenuExample>();
    (void)engine::GameObject::Create("DebugCounters").AddComponent<DebugCounterIncrementer>();
}

// Returns the controls so that BuildGame can set up the two sides differently: the paddles are
// alike until isAi and ball are set.
PlayerControls& Paddle(const char* name, float x) {
    engine::GameObject& paddle = Placed(name, {x, 0, 0});
    paddle.SetTag("Player");
    (void)paddle.AddComponent<engine::BoxCollider2D>();
    auto& body = paddle.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is moved by code and is not pushed back when the ball strikes it.
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    return paddle.AddComponent<PlayerControls>();
}

void Wall(const char* name, float x, GameController& game, bool isAiWall) {
    engine::GameObject& wall = Placed(name, {x, 1, 0});
    auto& collider = wall.AddComponent<engine::BoxCollider2D>();
    // Centred on y = 1 and 12 high, the wall spans y from -5 to 7. That is the camera's height
    // plus and minus its orthographicSize, so change them together.
    collider.size = {1, 12};
    auto& hit = wall.AddComponent<WallHit>();
    hit.gameController = game;
    // Tells the two goals apart: false for the wall behind the player's paddle, true for the one
    // behind the AI's.
    hit.isAiWall = isAiWall;
}

void BuildGame() {
    // Stands back at z = -10, as the game's objects lie in the plane z = 0.
    auto& camera = Placed("Main Camera", {0, 1, -10}).AddComponent<engine::Camera>();
    camera.gameObject().SetTag("MainCamera");
    camera.orthographic = true;
    camera.orthographicSize = 6;

    auto& game = engine::GameObject::Create("GameController").AddComponent<GameController>();
    game.playerScoreLabel = Placed("PlayerScore", {-3, 5, 0}).AddComponent<engine::TextMesh>();
    game.aiScoreLabel = Placed("AiScore", {3, 5, 0}).AddComponent<engine::TextMesh>();
    game.playerScoreLabel->text = "0";
    game.aiScoreLabel->text = "0";
    engine::GameObject& overlay = engine::GameObject::Create("AdOverlay");
    // Starts hidden. The controller gets a reference to it, so it can be reached while inactive.
    overlay.SetActive(false);
    game.adOverlay = overlay;

    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.SetTag("Ball");
    (void)ball.AddComponent<engine::CircleCollider2D>();
    // Without this the ball would fall under gravity instead of crossing between the paddles.
    ball.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    auto& ballControl = ball.AddComponent<BallControl>();
    // The ball and the controller refer to each other, so both components are created before
    // either link is set.
    ballControl.gameController = game;
    game.ballControl = ballControl;

    PlayerControls& player = Paddle("PlayerPaddle", -8);
    PlayerControls& ai = Paddle("AiPaddle", 8);
    ai.isAi = true;
    // Only the AI paddle is given the ball's transform; the player's paddle is driven through the
    // drag area, which holds its controls.
    ai.ball = ball.transform();
    engine::GameObject::Create("DragArea").AddComponent<AdditionalDrag>().playerControls = player;

    // At x = -10 and 10 the walls stand two units behind the paddles.
    Wall("PlayerWall", -10, game, false);
    Wall("AiWall", 10, game, true);
}

void BuildAdMobTest() {
    engine::GameObject& adMob = engine::GameObject::Create("AdMobTestObject");
    (void)adMob.AddComponent<AdMobTest>();
    engine::GameObject& heyzap = engine::GameObject::Create("HeyzapTestObject");
    (void)heyzap.AddComponent<HeyzapTest>();
    engine::GameObject& host = engine::GameObject::Create("AdSetterDebug");
    // The host is inactive while the component is added and given its two targets, and is switched
    // on last. Whatever the component does on becoming active then finds both references set.
    host.SetActive(false);
    auto& debug = host.AddComponent<AdSetterDebug>();
    debug.adMobTestObject = adMob;
    debug.heyzapTestObject = heyzap;
    host.SetActive(true);
}

void BuildHeyzapTest() {
    (void)engine::GameObject::Create("HeyzapTestObject").AddComponent<HeyzapTest>();
}

// Pairs a scene name with the function that fills the scene; a plain function pointer is enough,
// as the builders take nothing and capture nothing.
struct SampleScene {
    const char* name;
    void (*build)();
};

// The loop in RegisterAdsSample covers the whole table, so a new scene needs a builder and a row
// here.
const SampleScene kScenes[] = {
    {kAdsSampleLoaderScene, &BuildLoader},
    {kAdsSampleMenuScene, &BuildMenu},
    {kAdsSampleGameScene, &BuildGame},
    {kAdsSampleAdMobTestScene, &BuildAdMobTest},
    {kAdsSampleHeyzapTestScene, &BuildHeyzapTest},
};

// The sample's rewarded-video button on an object that outlives scene loads;
// a menu scene started without the start-up places it. It shows nothing until
// a screen lets it and a video is ready.
void BuildInstantVideo(engine::GameObject& root) {
    engine::DontDestroyOnLoad(root);
    (void)root.AddComponent<InstantVideoExample>();
}

void RegisterAdsSample() {
    engine::Resources::RegisterTemplate(kInstantVideoTemplate, &BuildInstantVideo);
    auto settings = std::make_shared<ExampleSettings>();
    settings->mockLocale = "en-GB";
    // The settings are filled in before this call because the move leaves the local pointer empty.
    engine::Resources::RegisterAsset(ExampleSettings::kResourceName, std::move(settings));
    for (const SampleScene& scene : kScenes) engine::SceneManager::RegisterScene(scene.name, scene.build);
}

}  // namespace

static const ContentRegistration kAdsSample{"tools-ads-sample", &RegisterAdsSample};

}  // namespace content
