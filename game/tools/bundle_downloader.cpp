/*
 * Gets the initial bundles into the cache and shows how to load assets from bundles. Init waits
 * for the cache, tries the configuration, and downloads what is missing one bundle after another;
 * the success callback is called only when nothing is missing. LoadSomeAsset is a separate path
 * that loads fixed bundles and places two objects from them. The methods share the initial list
 * and the progress fields, and a hung download stops the routines of both paths.
 */
#include "game/tools/bundle_downloader.h"

#include <utility>

#include "engine/bundles/caching.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/core/routine_with_data.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/loading/bundles/connection_state.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr float kConfigRetrySeconds = 0.1f;
constexpr float kCubeScale = 100;
}  // namespace

void BundleDownloader::OnRemoved() {
    if (isSubscribed)
        AssetBundleManager::DownloadHangedEvent.Remove(*this, &BundleDownloader::DownloadHanged);
}

void BundleDownloader::SetInit() {
    StartRoutine(Init());
}

void BundleDownloader::LoadSomeAssetFromBundleAction() {
    StartRoutine(LoadSomeAsset());
}

int BundleDownloader::GetBundlesToDownloadCount() const {
    return static_cast<int>(GetBundlesToDownload().size());
}

// Asks the cache anew on each call, so the result shrinks as downloads finish. The order of the
// initial list is kept.
std::vector<std::string> BundleDownloader::GetBundlesToDownload() const {
    std::vector<std::string> missing;
    for (const std::string& id : initialBundleList)
        if (!AssetBundleManager::IsCached(id)) missing.push_back(id);
    return missing;
}

void BundleDownloader::DownloadHanged(const std::string& id) {
    // Stops the whole chain and not just the hung bundle, so the rest of the list is not tried
    // either.
    StopAllRoutines();
    AssetBundleManager::CancelDownload(id);
}

engine::Routine BundleDownloader::Init() {
    // SetInit may be called again; the flag keeps the handler from being added twice and tells
    // OnRemoved whether there is one to remove.
    if (!isSubscribed) {
        AssetBundleManager::DownloadHangedEvent.Add(*this, &BundleDownloader::DownloadHanged);
        isSubscribed = true;
    }
    // No remote configuration: the sample works from the built-in one.
    AssetBundleManager::SetConfigURL("");
    while (!engine::Caching::ready()) co_await engine::NextFrame{};
    engine::Routine load = LoadBundles(true, [this] { AssetBundlesLoaded(); });
    co_await load;
}

engine::Routine BundleDownloader::LoadConfig() {
    // Offline, the configuration already held is left as it is, and LoadBundles judges that one.
    if (!ConnectionState::IsInternetAvailable()) co_return;
    engine::Routine download = AssetBundleManager::DownloadConfigFile();
    co_await download;
    // A bad configuration costs one pause of 0.1 seconds; LoadBundles then tests it again.
    if (!AssetBundleManager::IsConfigFileOK()) co_await engine::WaitSeconds(kConfigRetrySeconds);
}

engine::Routine BundleDownloader::LoadBundles(bool loadConfig, std::function<void()> OnSuccess) {
    if (loadConfig) {
        engine::Routine config = LoadConfig();
        co_await config;
    }
    initialBundleList = AssetBundleManager::GetBundleIdsByTag(kInitialTag);
    currentBundleNumber = 0;
    const bool isConfigGood = AssetBundleManager::IsConfigFileOK();
    // With everything cached no network is needed, so this comes before the connection checks. An
    // empty list counts as nothing missing.
    if (isConfigGood && GetBundlesToDownloadCount() == 0) {
        if (OnSuccess) OnSuccess();
        co_return;
    }
    if (ConnectionState::IsInternetAvailable() && isConfigGood) {
        // On carrier data without permission the run ends here, and OnSuccess is not called.
        if (ConnectionState::IsInternetViaCarrier() && !allowedDownloadViaCarrier) co_return;
        // The permission is used up by one run; the next download over carrier data needs it set
        // again.
        allowedDownloadViaCarrier = false;
        engine::Routine download = DownloadInitialBundles();
        co_await download;
        // Counted again, because a bundle may still be missing after its download was tried.
        if (GetBundlesToDownloadCount() == 0 && OnSuccess) OnSuccess();
        co_return;
    }
    // Reached when offline or with a bad configuration: bundles cached earlier are still enough
    // for success.
    if (GetBundlesToDownloadCount() == 0 && OnSuccess) OnSuccess();
}

engine::Routine BundleDownloader::DownloadInitialBundles() {
    isDownloadingBundles = true;
    // A copy: the list may be refreshed by another run while this one waits.
    const std::vector<std::string> ids = initialBundleList;
    for (const std::string& id : ids) {
        // Cached bundles count too, so a list of three goes through 1, 2 and 3 even if only one is
        // downloaded.
        ++currentBundleNumber;
        engine::Routine download = DownloadBundleIfNotCached(id);
        co_await download;
    }
    isDownloadingBundles = false;
}

engine::Routine BundleDownloader::DownloadBundleIfNotCached(std::string bundleName) {
    if (AssetBundleManager::IsCached(bundleName)) {
        // A cached bundle still takes one frame, so the progress number moves on visibly.
        co_await engine::NextFrame{};
        co_return;
    }
    engine::Routine load = LoadBundle(std::move(bundleName));
    co_await load;
}

engine::Routine BundleDownloader::LoadBundle(std::string id) {
    std::optional<engine::Routine> load = AssetBundleManager::LoadAssetBundle(id, nullptr);
    if (load) co_await *load;
}

// The result comes back through the reference, which is written after the wait. The caller's
// variable must therefore live until this routine ends; LoadSomeAsset keeps it as a local and
// awaits the routine.
engine::Routine BundleDownloader::TakeAsset(std::string bundle, std::string asset,
                                            const engine::Template*& found) {
    RoutineWithData lookup(*this, AssetBundleManager::GetAssetFromBundle(std::move(bundle), std::move(asset),
                                                                         nullptr, nullptr, true));
    co_await lookup.routine;
    // An empty result or an asset of another type both give null here, and so a null template for
    // the caller.
    const auto* builtin = dynamic_cast<const BuiltinAsset*>(lookup.result().Get());
    found = builtin != nullptr ? builtin->templateAsset() : nullptr;
}

engine::Routine BundleDownloader::LoadSomeAsset() {
    engine::Routine common = LoadBundle("guns/common");
    co_await common;
    engine::Routine gun = LoadBundle("guns/gun1asset");
    co_await gun;
    const engine::Template* weapon = nullptr;
    engine::Routine takeWeapon = TakeAsset("guns/gun1asset", "Weapon1Prefab", weapon);
    co_await takeWeapon;
    // The sample needs both assets; without one it ends quietly.
    if (weapon == nullptr) co_return;
    (void)engine::Instantiate(*weapon);

    engine::Routine some = LoadBundle("somebundle1");
    co_await some;
    const engine::Template* cube = nullptr;
    engine::Routine takeCube = TakeAsset("somebundle1", "cube", cube);
    co_await takeCube;
    if (cube == nullptr) co_return;
    engine::GameObject& made = engine::Instantiate(*cube);
    // Multiplies the scale the template came with: 0.5 becomes 50.
    made.transform().SetLocalScale(made.transform().localScale() * kCubeScale);
    made.transform().SetPosition(engine::Vector3::zero());

    // The unloading comes last, after both templates have been instantiated, since weapon and cube
    // are plain pointers that own nothing.
    AssetBundleManager::Unload("guns/gun1asset", false);
    AssetBundleManager::Unload("guns/common", false);
    AssetBundleManager::Unload("somebundle1", false);
}

}  // namespace Vexmo::AssetBundles
