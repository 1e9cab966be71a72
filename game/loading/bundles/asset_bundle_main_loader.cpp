/*
 * Gathers the bundle ids a start needs and leads them to the ready report. StartBundleDownload and
 * LoadAssetBundles both start LoadAssetBundlesC, which fills bundleToDownload and hands over to
 * DestroyOldAssets; that routine clears old cached versions, unloads the bundles and fires
 * onInitLoaded. DownloadBundles tests carrier consent and free space before each bundle and gives
 * up at the first refusal.
 */
#include "game/loading/bundles/asset_bundle_main_loader.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/data/game_data_holder.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/connection_state.h"
#include "game/loading/bundles/free_space_check.h"
#include "game/loading/main_loader.h"

namespace Vexmo::AssetBundles {

namespace {

constexpr std::int64_t kBytesPerKB = 1024;
constexpr std::size_t kEditorConfigItem = 2;

// Keeps the first occurrence and its place. A bundle that is both "initial" and an enemy's is
// listed once, so its size is counted once.
void AppendOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::ranges::find(list, id) == list.end()) list.push_back(id);
}

}  // namespace

// Starting and stopping ---------------------------------------------------------------------------

engine::Routine AssetBundleMainLoader::StartLoading() {
    (void)AssetBundleManager::GetConfig();
    AssetBundleConfig::isLocal = useLocal;
    co_await engine::NextFrame{};
}

void AssetBundleMainLoader::StartBundleDownload() {
    loaderC = StartRoutine(LoadAssetBundlesC(std::nullopt));
}

void AssetBundleMainLoader::UserDownload() {
    onUserDownload.Fire();
    // Stopped first, because the next call overwrites loaderC and StopLoader could then no longer
    // reach the old routine.
    StopLoader();
    StartBundleDownload();
}

void AssetBundleMainLoader::Download3GButtonAction() {
    // No method of this class clears the consent again, so it holds for later downloads too.
    allowedDownloadViaCarrier = true;
    StartBundleDownload();
}

void AssetBundleMainLoader::LoadAssetBundles(std::vector<std::string> ids) {
    loaderC = StartRoutine(LoadAssetBundlesC(std::move(ids)));
}

void AssetBundleMainLoader::CancelDownloading() {
    // Loads run as routines of their own in the manager, so stopping loaderC alone would leave
    // them running.
    AssetBundleManager::CancelAllDownloads();
    StopLoader();
}

void AssetBundleMainLoader::StopLoader() {
    if (loaderC) StopRoutine(loaderC);
}

// The bundles -------------------------------------------------------------------------------------

std::int64_t AssetBundleMainLoader::GetBundlesToDownloadSize(bool uncachedOnly) const {
    return GetBundlesSize(bundleToDownload, uncachedOnly);
}

std::int64_t AssetBundleMainLoader::GetBundlesSize(const std::vector<std::string>& ids, bool uncachedOnly) {
    // The cast comes before the multiplication: 2,097,152 KB is 2,147,483,648 bytes, one more than
    // a 32-bit int holds.
    return static_cast<std::int64_t>(AssetBundleManager::GetTotalSizeInKBForBundles(ids, uncachedOnly)) *
           kBytesPerKB;
}

int AssetBundleMainLoader::GetBundlesToDownloadCount() const {
    return static_cast<int>(GetBundlesToDownload().size());
}

std::vector<std::string> AssetBundleMainLoader::GetBundlesToDownload() const {
    std::vector<std::string> uncached;
    for (const std::string& id : bundleToDownload)
        if (!AssetBundleManager::IsCached(id)) uncached.push_back(id);
    return uncached;
}

std::vector<std::string> AssetBundleMainLoader::CollectRequiredBundleToDownload() const {
    std::vector<std::string> required;
    for (const std::string& id : AssetBundleManager::GetBundleIdsByTag("initial")) AppendOnce(required, id);
    for (const std::string& id : GetEnemiesBundles()) AppendOnce(required, id);
    return required;
}

std::vector<std::string> AssetBundleMainLoader::GetEnemiesBundles() {
    return GameDataHolder::GetEnemiesList();
}

void AssetBundleMainLoader::AddUserBundles(std::vector<std::string>& list) {
    for (const DownloadedBundleInfo& entry : AssetBundleManager::GetDownloadedFiles())
        AppendOnce(list, entry.bundleName);
}

// The flow ----------------------------------------------------------------------------------------

engine::Routine AssetBundleMainLoader::LoadAssetBundlesC(std::optional<std::vector<std::string>> list) {
    if (list) {
        // A given list is used as it stands, even when empty: nothing is collected and no
        // duplicates are dropped.
        bundleToDownload = std::move(*list);
    } else {
        bundleToDownload = CollectRequiredBundleToDownload();
        AddUserBundles(bundleToDownload);
    }
    currentBundleNumber = 0;
    (void)GetBundlesToDownloadCount();  // every bundle counts as cached: nothing to download
    StartRoutine(DestroyOldAssets(true));
    co_return;
}

engine::Routine AssetBundleMainLoader::DestroyOldAssets(bool isCurrentConfig) {
    co_await StartRoutine(AssetBundleManager::DestroyOldAssets(isCurrentConfig));
    AssetBundleManager::UnloadAll(true, true);
    // Set before the event, so listeners of onInitLoaded already find it true.
    allBundleReady = true;
    onInitLoaded.Fire(isCurrentConfig);
}

void AssetBundleMainLoader::OnEnd(const std::function<void(bool)>& callback, bool isCurrentConfig) {
    StartRoutine(DestroyOldAssets(isCurrentConfig));
    // Called without waiting for the clean-up to finish; onInitLoaded marks that end.
    if (callback) callback(isCurrentConfig);
}

void AssetBundleMainLoader::AssetBundlesLoaded(bool isCurrentConfig) {
    StartRoutine(DestroyOldAssets(isCurrentConfig));
}

engine::Routine AssetBundleMainLoader::DownloadScenario() {
    (void)GetBundlesToDownloadCount();
    StartRoutine(DestroyOldAssets(true));
    co_return;
}

void AssetBundleMainLoader::NoInternetLoadingScenario() {
    if (isContentBlocked) {
        onNoConnection.Fire();
        return;
    }
    (void)AssetBundleManager::UseOldConfg();
    // Collected after UseOldConfg, since the tag lookup reads whatever catalogue the manager holds
    // at that moment.
    bundleToDownload = CollectRequiredBundleToDownload();
    AddUserBundles(bundleToDownload);
    (void)GetBundlesToDownloadCount();
    // With false, the manager skips deleting old versions if the new-config flag in the
    // preferences is 1.
    StartRoutine(DestroyOldAssets(false));
}

engine::Routine AssetBundleMainLoader::DownloadBundles() {
    // A copy, because LoadAssetBundlesC can replace bundleToDownload while this routine is
    // suspended.
    const std::vector<std::string> ids = bundleToDownload;
    for (const std::string& id : ids) {
        ++currentBundleNumber;
        // Asked for each bundle, as the connection can change between two downloads.
        if (ConnectionState::IsInternetViaCarrier() && !allowedDownloadViaCarrier) {
            onCellularPopupLock.Fire();
            // This stops loaderC, which need not be the present routine, so the co_return below is
            // still needed.
            StopLoader();
            co_return;
        }
        // Recounted on each pass: uncached bundles of 100 and 200 KB need 307200 bytes, and 204800
        // once the first is cached. The clamp keeps a negative total from turning into a huge
        // unsigned one.
        const auto pending =
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, GetBundlesSize(bundleToDownload, true)));
        const FreeSpaceVerdict space =
            CheckFreeSpace(AssetBundleManager::GetFreeSpaceBytes(), pending, freeSpaceBuffer);
        if (space != FreeSpaceVerdict::Enough) {
            if (space == FreeSpaceVerdict::Unknown)
                engine::LogError(GetTag() + "the free space is unknown; the download waits");
            NotEnoughSpace();
            StopLoader();
            co_return;
        }
        co_await StartRoutine(DownloadBundleIfNotCached(id));
    }
}

engine::Routine AssetBundleMainLoader::DownloadBundleIfNotCached(std::string /*id*/) {
    co_await engine::NextFrame{};
}

std::string AssetBundleMainLoader::GetConfigURL() const {
    if (useLocal) return editorConfig.size() > kEditorConfigItem ? editorConfig[kEditorConfigItem] : "";
    if (androidConfigs.empty()) return "";
    const MainLoader* startUp = loader.Get();
    const int selected = startUp != nullptr ? startUp->currentSelectedConfig : 0;
    const auto count = static_cast<int>(androidConfigs.size());
    // The remainder keeps the sign of the index, so it is shifted and reduced again: of 3
    // addresses, -1 selects 2 and 4 selects 1. The empty list must have been ruled out, or this
    // would divide by zero.
    return androidConfigs[static_cast<std::size_t>(((selected % count) + count) % count)];
}

}  // namespace Vexmo::AssetBundles
