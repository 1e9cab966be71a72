/*
 * Draws debug buttons that clear the bundle cache, cancel a download or start a routine on this
 * component. The manifest routine asks AssetBundleManager for the manifest bundle and appends each
 * bundle's name and hash to the bundles list. The wait test is started by name, so it depends on
 * the method table.
 */
#include "game/loading/bundles/debug_asset_bundles.h"

#include "engine/core/method_table.h"
#include "engine/core/world.h"
#include "engine/ui/gui_layout.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr float kWaitTestSeconds = 5;
}  // namespace

void DebugAssetBundles::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // This name must match the string given to StartRoutine in DrawImmediateGui.
    table.Add("Wait5Test", &DebugAssetBundles::Wait5Test);
}

void DebugAssetBundles::DrawImmediateGui() {
    if (engine::GUILayout::Button(engine::GUIContent("DL Manifest"))) StartRoutine(DownloadManifest());
    if (engine::GUILayout::Button(engine::GUIContent("Clear"))) AssetBundleManager::ClearCache();
    (void)engine::GUILayout::Button(engine::GUIContent("Test dl"));
    if (engine::GUILayout::Button(engine::GUIContent("Cancel dl")))
        AssetBundleManager::CancelDownload(kCancelledBundle);
    (void)engine::GUILayout::Button(engine::GUIContent("Save builtin\nconfig"));
    if (engine::GUILayout::Button(engine::GUIContent("Wait\nTest"))) StartRoutine("Wait5Test");
}

engine::Routine DebugAssetBundles::DownloadManifest() {
    std::shared_ptr<engine::AssetBundle> manifestBundle =
        AssetBundleManager::GetAssetBundle(kManifestBundle, true);
    // A bundle that is not there gets one more chance on the next frame; after that the routine
    // ends and the list stays unchanged.
    if (!manifestBundle) {
        co_await engine::NextFrame{};
        manifestBundle = AssetBundleManager::GetAssetBundle(kManifestBundle, true);
        if (!manifestBundle) co_return;
    }
    const std::optional<engine::AssetBundleManifest> manifest =
        manifestBundle->LoadManifest(engine::AssetBundle::kManifestObjectName);
    if (!manifest) co_return;
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        const engine::Hash128 hash = manifest->GetAssetBundleHash(name);
        bundles.push_back({name, hash, hash.ToString()});
    }
}

// Waits on a second routine, so the test covers nested waiting as well as the timer.
engine::Routine DebugAssetBundles::Wait5Test() {
    co_await WaitFiveSeconds();
}

engine::Routine DebugAssetBundles::WaitFiveSeconds() {
    co_await engine::WaitSeconds(kWaitTestSeconds);
}

// Keeps the buttons' object alive when another scene loads.
void DebugBundlesButtons::OnConstruct() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Vexmo::AssetBundles
