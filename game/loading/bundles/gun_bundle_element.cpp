/*
 * Decides what selecting or leaving a gun does, based on the element's load status. A missing
 * bundle starts a download, a present one goes straight to its asset, and a finished download
 * continues to the asset by itself through LoadingEnded. The download widget is passed in by the
 * page and may be null, so no status change depends on it.
 */
#include "game/loading/bundles/gun_bundle_element.h"

#include "game/core/routine_manager.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/download_assistant_base.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"

namespace Vexmo::AssetBundles {

void GunBundleElement::Init(int index, std::string bundleId, std::string asset, OnAssetLoaded loaded) {
    index_ = index;
    bundleName_ = std::move(bundleId);
    assetName = std::move(asset);
    // Starts in the status for which CheckStatus goes directly to LoadAsset when the gun is
    // selected.
    SetStatus(BundleStatus::LoadedBundle);
    if (loaded) OnLoaded.push_back(std::move(loaded));
}

bool GunBundleElement::IsAllowedViaCarrier() const {
    // One static flag serves all guns, so a single agreement covers every element.
    return GunPageBundleManager::isAllowedViaCarrier;
}

// Call with selected false and no widget to leave a gun: the only status that then acts is
// AutoDownloading, which stops. A download the player asked for carries on.
void GunBundleElement::CheckStatus(bool selected, DownloadAssistantBase* widget) {
    isSelected = selected;
    switch (status()) {
        case BundleStatus::NotAvailable:
        case BundleStatus::DownloadFailed:
            if (!selected) break;
            if (widget != nullptr) {
                widget->SetDownloadBundle(AssetBundleManager::GetConfig().Find(bundleName_));
                widget->StartDownloading();
            }
            currentActionC = RoutineManager::LaunchRoutine(AutoDownload());
            break;
        case BundleStatus::AutoDownloading:
            if (!selected) StopDownloading();
            break;
        case BundleStatus::UserDownloading:
            if (!selected) break;
            if (widget != nullptr) {
                widget->StartDownloading();
                widget->SetDownloadBundle(AssetBundleManager::GetConfig().Find(bundleName_));
            }
            currentActionC = RoutineManager::LaunchRoutine(UserDownload());
            break;
        case BundleStatus::CachedBundle:
        case BundleStatus::LoadedBundle:
            if (!selected) break;
            RoutineManager::LaunchRoutine(LoadAsset(assetName));
            if (widget != nullptr) widget->Disable();
            break;
        case BundleStatus::Loading:
            if (widget != nullptr) widget->Disable();
            break;
        case BundleStatus::UserCanceled:
            // A cancelled bundle is only offered again; selecting the gun doesn't restart the
            // download.
            if (selected && widget != nullptr) widget->Enable(bundleName_);
            break;
        case BundleStatus::Available:
            if (!selected && widget != nullptr) widget->Disable();
            break;
    }
}

void GunBundleElement::LoadingEnded(LoadingStatus loadingStatus) {
    AssetBundleElement::LoadingEnded(loadingStatus);
    if (status() == BundleStatus::LoadedBundle)
        currentActionC = RoutineManager::LaunchRoutine(LoadAsset(assetName));
}

engine::Routine GunBundleElement::LoadAsset(std::string asset) {
    return LoadAfterCommon(std::move(asset));
}

// The asset name is taken by value because the routine is suspended between frames and needs its
// own copy of the text.
engine::Routine GunBundleElement::LoadAfterCommon(std::string asset) {
    // The routine uses this after it resumes; the shared pointer keeps the element alive until
    // then, even if the page has dropped it.
    const std::shared_ptr<AssetBundleLoader> keep = shared_from_this();
    (void)AssetBundleManager::LoadAssetBundle(kCommonBundle, nullptr);
    co_await engine::NextFrame{};
    co_await LoadOwnAsset(std::move(asset));
}

}  // namespace Vexmo::AssetBundles
