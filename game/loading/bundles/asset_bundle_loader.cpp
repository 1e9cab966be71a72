/*
 * Takes one bundle through a chain of checks and reports the outcome to the handlers.
 * LoadAssetBundle waits for the cache and stores the name, LoadAssetBundleC picks the cached,
 * online or offline path, and DownloadScenario tests carrier consent before free space. The steps
 * share bundleName, so it has to be set before they run.
 */
#include "game/loading/bundles/asset_bundle_loader.h"

#include "engine/base/log.h"
#include "engine/bundles/caching.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/connection_state.h"
#include "game/loading/bundles/free_space_check.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr std::uint64_t kBytesPerKB = 1024;
}  // namespace

AssetBundleLoader::AssetBundleLoader(CompleteHandler handler) {
    // An empty handler is not stored, because Complete calls each one without testing it.
    if (handler) onComplete.push_back(std::move(handler));
}

void AssetBundleLoader::Complete(LoadingStatus status) {
    // A copy: a handler may add handlers.
    const std::vector<CompleteHandler> handlers = onComplete;
    for (const CompleteHandler& handler : handlers) handler(status);
}

void AssetBundleLoader::CancelDownload() {
    AssetBundleManager::CancelDownload(bundleName);
    Complete(LoadingStatus::UserCancel);
}

std::uint64_t AssetBundleLoader::GetBundleSize() const {
    const AssetBundleInfo* entry = AssetBundleManager::GetBundleInfo(bundleName);
    // Without the sign test a size of -1 would become a huge unsigned number.
    if (entry == nullptr || entry->sizeInKB < 0) return 0;
    // Widened before the multiplication: 3,000,000 KB is 3,072,000,000 bytes, too much for a
    // 32-bit int.
    return static_cast<std::uint64_t>(entry->sizeInKB) * kBytesPerKB;
}

engine::Routine AssetBundleLoader::LoadAssetBundle(std::string bundleId) {
    // The coroutine frame holds this reference across suspensions; shared_from_this throws if no
    // shared_ptr owns the loader.
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    while (!engine::Caching::ready()) co_await engine::NextFrame{};
    bundleName = std::move(bundleId);
    co_await LoadAssetBundleC();
}

engine::Routine AssetBundleLoader::LoadAssetBundleC() {
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    if (AssetBundleManager::IsCached(bundleName)) {
        (void)AssetBundleManager::LoadAssetBundle(bundleName, nullptr);
        co_await engine::NextFrame{};  // the manager's wait gives nothing to wait on
        Complete(LoadingStatus::Downloaded);
    } else if (ConnectionState::IsInternetAvailable()) {
        co_await DownloadScenario();
    } else {
        NoInternetLoadingScenario();
    }
}

engine::Routine AssetBundleLoader::DownloadScenario() {
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    // Tested again because this routine is public and can be started without LoadAssetBundleC.
    if (AssetBundleManager::IsCached(bundleName)) {
        Complete(LoadingStatus::Downloaded);
        co_return;
    }
    if (ConnectionState::IsInternetViaCarrier() && !IsAllowedViaCarrier()) {
        Complete(LoadingStatus::NoCelluarAgreement);
        co_return;
    }
    const FreeSpaceVerdict space =
        CheckFreeSpace(AssetBundleManager::GetFreeSpaceBytes(), GetBundleSize(), freeSpaceBuffer);
    // Unknown free space also ends as NoSpace; only the log tells the two apart.
    if (space != FreeSpaceVerdict::Enough) {
        if (space == FreeSpaceVerdict::Unknown)
            engine::LogError(AssetBundleManager::GetTag() + "the free space is unknown; " + bundleName +
                             " is not downloaded");
        Complete(LoadingStatus::NoSpace);
        co_return;
    }
    // Raised once the carrier and space checks have passed, so a refused download is not announced
    // as started.
    if (onDownloadStarted) onDownloadStarted();
    (void)AssetBundleManager::LoadAssetBundle(bundleName, nullptr);
    co_await engine::NextFrame{};
    // The outcome is judged by the cache a frame later, not by what the call returned.
    Complete(AssetBundleManager::IsCached(bundleName) ? LoadingStatus::Downloaded
                                                      : LoadingStatus::DownloadError);
}

void AssetBundleLoader::NoInternetLoadingScenario() {
    Complete(AssetBundleManager::IsCached(bundleName) ? LoadingStatus::Downloaded
                                                      : LoadingStatus::NoInternet);
}

const char* ToString(AssetBundleLoader::LoadingStatus status) noexcept {
    using S = AssetBundleLoader::LoadingStatus;
    switch (status) {
        case S::NoSpace:
            return "NoSpace";
        case S::NoInternet:
            return "NoInternet";
        case S::BadConfig:
            return "BadConfig";
        case S::NoCelluarAgreement:
            return "NoCelluarAgreement";
        case S::UserCancel:
            return "UserCancel";
        case S::DownloadError:
            return "DownloadError";
        case S::Downloaded:
            return "Downloaded";
        case S::Loaded:
            return "Loaded";
        case S::BundleNotFound:
            return "BundleNotFound";
        case S::AssetNotFound:
            return "AssetNotFound";
        case S::AssetNotDownloaded:
            return "AssetNotDownloaded";
    }
    // Reached by a value outside the enum, or by a new enumerator that has no case yet.
    return "";
}

}  // namespace Vexmo::AssetBundles
