#include "content/code/loading/boot_scene.h"

#include "content/code/ads/age_tag_window_layout.h"
#include "content/code/content_pack.h"
#include "content/code/content_registration.h"
#include "content/code/loading/loader_templates.h"
#include "content/code/menus/menu_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/ads/age_tag_window_example.h"
#include "game/data/i_cloud_events.h"
#include "game/data/string_label.h"
#include "game/loading/bundles/asset_bundle_main_loader.h"
#include "game/loading/bundles/download_assistant_initial.h"
#include "game/loading/bundles/initial_asset_manager.h"
#include "game/loading/startup/main_loader.h"

namespace content {
namespace {

using menu_parts::Node;
using menu_parts::Text;
using Vexmo::AssetBundles::AssetBundleMainLoader;
using Vexmo::AssetBundles::DownloadAssistantInitial;
using Vexmo::AssetBundles::InitialAssetManager;

// The first-run download screen: the bundle loader, the screen that turns
// its reports into the widget and the retry popups, and the widget itself,
// hidden until a download is offered or followed. The start-up does not run
// it: every bundle ships built in, so a run of it finds nothing to fetch,
// clears the old cached versions and reports ready.
InitialAssetManager& BuildFirstRunDownload(engine::GameObject& root, MainLoader& startUp) {
    engine::GameObject& screen = Node(root.transform(), "InitialAssets");
    auto& bundles = screen.AddComponent<AssetBundleMainLoader>();
    bundles.loader = startUp;
    engine::GameObject& widgetObject = Node(screen.transform(), "DownloadWidget", {0, -0.3f, -0.1f});
    auto& widget = widgetObject.AddComponent<DownloadAssistantInitial>();
    engine::GameObject& bar = Node(widgetObject.transform(), "ProgressBar");
    auto& barRenderer = bar.AddComponent<engine::MeshRenderer>();
    barRenderer.SetSharedMaterial(menu_parts::Material());
    widget.progresBar = barRenderer;
    widget.statusLabel = Text(widgetObject.transform(), "Status", {0, 0.1f, -0.01f});
    widget.progressLabel = Text(widgetObject.transform(), "Progress", {0, -0.1f, -0.01f});
    widgetObject.SetActive(false);

    auto& manager = screen.AddComponent<InitialAssetManager>();
    manager.assistant = widget;
    manager.loader = bundles;
    return manager;
}

// The native side of the cloud key-value store answers by name on this
// object, at start and whenever the store changes, so it outlives the scene.
void BuildCloudEventsReceiver() {
    engine::GameObject& receiver = engine::GameObject::Create("iCloudEvents");
    receiver.AddComponent<iCloudEvents>();
    engine::DontDestroyOnLoad(receiver);
}

}  // namespace

void BuildBootScene() {
    engine::GameObject& root = engine::GameObject::Create("MainLoader");
    BuildStoneScreen(root);
    AgeTagWindowExample& window = BuildAgeTagWindow(root);

    auto& loader = root.AddComponent<MainLoader>();
    loader.stoneTop = root.transform().Find("StoneTop")->gameObject();
    loader.stoneBottom = root.transform().Find("StoneBottom")->gameObject();
    loader.AgeTagWindow = window;
    loader.firstRunCollection = {MapShaders(1)};
    loader.initialAssetManager = BuildFirstRunDownload(root, loader);
    BuildCloudEventsReceiver();
}

static const ContentRegistration kBootScene{
    "boot", [] { engine::SceneManager::RegisterScene(kFirstScene, BuildBootScene); }};

}  // namespace content
