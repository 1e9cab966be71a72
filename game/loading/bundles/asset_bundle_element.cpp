/*
 * Drives one bundle and asset pair through its states. The download routines hand the work to the
 * base loader, and LoadingEnded, registered as a completion handler, turns the result into a
 * BundleStatus. Once the bundle is downloaded or cached, LoadOwnAsset fetches the asset through
 * the manager, spawns a copy and passes it to the OnLoaded handlers before reporting completion.
 * Elements must be owned by a shared_ptr, because the routines call shared_from_this.
 */
#include "game/loading/bundles/asset_bundle_element.h"

#include "engine/math/vector3.h"
#include "game/core/global_helper.h"
#include "game/core/routine_manager.h"
#include "game/core/routine_with_data.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/loading/bundles/static_routine_anchor.h"

namespace Vexmo::AssetBundles {

AssetBundleElement::AssetBundleElement(CompleteHandler handler) : AssetBundleLoader(std::move(handler)) {
    // Captures a bare pointer: a shared one stored in the element's own handler list would keep
    // the element alive forever.
    onComplete.emplace_back([this](LoadingStatus status) { LoadingEnded(status); });
}

void AssetBundleElement::LoadingEnded(LoadingStatus status) {
    switch (status) {
        case LoadingStatus::UserCancel:
            currentStatus = BundleStatus::UserCanceled;
            break;
        case LoadingStatus::Downloaded:
            currentStatus = BundleStatus::LoadedBundle;
            break;
        case LoadingStatus::Loaded:
            currentStatus = BundleStatus::Available;
            break;
        // Every other result counts as a failed download, including a missing bundle or asset
        // reported by LoadOwnAsset.
        default:
            currentStatus = BundleStatus::DownloadFailed;
            break;
    }
}

// True from the moment the bundle can be used, so also while its asset is loading and after the
// copy exists.
bool AssetBundleElement::IsReady() const noexcept {
    return currentStatus == BundleStatus::CachedBundle || currentStatus == BundleStatus::LoadedBundle ||
           currentStatus == BundleStatus::Loading || currentStatus == BundleStatus::Available;
}

engine::Routine AssetBundleElement::AutoDownload() {
    // Held in the coroutine's frame, so the element survives the wait even if its owner lets go of
    // it.
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    currentStatus = BundleStatus::AutoDownloading;
    co_await StaticRoutineAnchor::StartRoutine(LoadAssetBundle(bundleName_));
}

engine::Routine AssetBundleElement::UserDownload() {
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    co_await StaticRoutineAnchor::StartRoutine(LoadAssetBundle(bundleName_));
}

// Has an effect only while a download is marked as running; a bundle already loaded keeps its
// state.
void AssetBundleElement::UserCancel() {
    if (currentStatus != BundleStatus::AutoDownloading && currentStatus != BundleStatus::UserDownloading)
        return;
    CancelDownload();
    // Written after CancelDownload, so this value stands over any status set during that call.
    currentStatus = BundleStatus::UserCanceled;
}

void AssetBundleElement::StopDownloading() {
    CancelDownload();
    currentStatus = BundleStatus::DownloadFailed;
}

engine::Routine AssetBundleElement::LoadAsset(std::string name) {
    return LoadOwnAsset(std::move(name));
}

engine::Routine AssetBundleElement::LoadOwnAsset(std::string name) {
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    // Narrower than IsReady: Loading and Available are refused here as well.
    if (currentStatus != BundleStatus::LoadedBundle && currentStatus != BundleStatus::CachedBundle) {
        Complete(LoadingStatus::AssetNotDownloaded);
        co_return;
    }
    currentStatus = BundleStatus::Loading;
    (void)AssetBundleManager::LoadAssetBundle(bundleName_, nullptr);
    co_await engine::NextFrame{};

    bool isReported = false;  // the manager's not-found report is the only one
    // The callbacks refer to isReported, a local of this coroutine's frame, which stays in place
    // while the routine is suspended below.
    RoutineWithData load(RoutineManager::Instance(), AssetBundleManager::GetAssetFromBundle(
                                                         bundleName_, name,
                                                         [this, &isReported] {
                                                             isReported = true;
                                                             Complete(LoadingStatus::BundleNotFound);
                                                         },
                                                         [this, &isReported] {
                                                             isReported = true;
                                                             Complete(LoadingStatus::AssetNotFound);
                                                         },
                                                         true));
    co_await load.routine;

    const auto asset = load.result().As<BuiltinAsset>();
    if (asset && asset->templateAsset() != nullptr) {
        engine::GameObject& copy =
            GlobalHelper::SpawnLocal(*asset->templateAsset(), nullptr, engine::Vector3::zero());
        // Iterates over a copy, so a handler may add or remove handlers without disturbing the
        // loop; such changes count from the next load. Complete follows the loop, so the owner has
        // its object before the load is reported as finished.
        const std::vector<OnAssetLoaded> handlers = OnLoaded;
        for (const OnAssetLoaded& handler : handlers) handler(index_, copy);
        Complete(LoadingStatus::Loaded);
    } else if (!isReported) {
        // Covers a load that ended without a usable template and without either callback; the flag
        // prevents a second report.
        Complete(LoadingStatus::AssetNotFound);
    }
}

const char* ToString(AssetBundleElement::BundleStatus status) noexcept {
    using S = AssetBundleElement::BundleStatus;
    // Without a default case, compilers can warn when a new status has no name here. A value
    // outside the enum gives an empty text.
    switch (status) {
        case S::NotAvailable:
            return "NotAvailable";
        case S::AutoDownloading:
            return "AutoDownloading";
        case S::UserDownloading:
            return "UserDownloading";
        case S::CachedBundle:
            return "CachedBundle";
        case S::LoadedBundle:
            return "LoadedBundle";
        case S::DownloadFailed:
            return "DownloadFailed";
        case S::UserCanceled:
            return "UserCanceled";
        case S::Loading:
            return "Loading";
        case S::Available:
            return "Available";
    }
    return "";
}

}  // namespace Vexmo::AssetBundles
