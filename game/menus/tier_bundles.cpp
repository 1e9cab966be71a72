/*
 * Links the download widget to the bundle manager for the tier open on the map page. The player's
 * request starts a routine that loads the tier's uncached bundles in turn, and the manager's event
 * for a requested download passes the bundle to the widget. Enable attaches these handlers and
 * Disable detaches them.
 */
#include "game/menus/tier_bundles.h"

#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/download_assistant_tier.h"

using Vexmo::AssetBundles::AssetBundleInfo;
using Vexmo::AssetBundles::AssetBundleManager;

void TierBundles::Enable() {
    AssetBundleManager::BundleDownloadRequestedEvent.Add(*this, &TierBundles::BundleDownloadStarted);
    if (auto* widget = downloadAssistant.Get()) {
        widget->cancelDL.Add(*this, &TierBundles::CancelDownload);
        widget->userDL.Add(*this, &TierBundles::UserDownload);
    }
}

void TierBundles::Disable() {
    AssetBundleManager::BundleDownloadRequestedEvent.Remove(*this, &TierBundles::BundleDownloadStarted);
    HideWidget();
    if (auto* widget = downloadAssistant.Get()) {
        widget->cancelDL.Remove(*this, &TierBundles::CancelDownload);
        widget->userDL.Remove(*this, &TierBundles::UserDownload);
    }
}

void TierBundles::CheckStatus(int /*mapNo*/) {
    HideWidget();
}

void TierBundles::BundleDownloadStarted(AssetBundleInfo& bundle) {
    auto* widget = downloadAssistant.Get();
    if (widget == nullptr) return;
    const std::shared_ptr<AssetBundleInfo> entry = AssetBundleManager::GetConfig().Find(bundle.id);
    widget->SetCurrentBundle(entry);
    // Progress is started only when the tier on the page is the one fetched last; the initial -1
    // matches no tier from 0 up.
    if (currentTierNo != currentDowloadedTierNo) return;
    widget->SetDownloadBundle(entry);
    widget->StartDownloading();
}

void TierBundles::UserDownload(const std::string& /*id*/) {
    // A second request replaces the running routine, so two lists are not worked through side by
    // side.
    if (downloading) StopRoutine(downloading);
    downloading = StartRoutine(StartDownloadingTier());
}

void TierBundles::CancelDownload(const std::string& id) {
    isDownloading = false;
    AssetBundleManager::CancelDownload(id);
    // Without this the routine could move on to the tier's next bundle after the cancelled one.
    if (downloading) StopRoutine(downloading);
    downloading = {};
    HideWidget();
}

engine::Routine TierBundles::StartDownloadingTier() {
    isDownloading = true;
    // Set before the first load, because BundleDownloadStarted compares it with the page's tier.
    currentDowloadedTierNo = currentTierNo;
    // A copy: the index may change while the downloads run.
    const std::vector<std::string> ids = AssetBundleManager::GetBundleIdsByTag(currentTierTag);
    for (const std::string& id : ids) {
        if (AssetBundleManager::IsCached(id)) continue;
        if (auto load = AssetBundleManager::LoadAssetBundle(id, nullptr)) co_await *load;
    }
    isDownloading = false;
    HideWidget();
}

void TierBundles::HideWidget() {
    if (auto* widget = downloadAssistant.Get()) widget->Disable();
}
