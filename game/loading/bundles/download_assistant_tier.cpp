/*
 * Shows the widget either as a running download or as an offer with the total size of a tag's
 * bundles.
 */
#include "game/loading/bundles/download_assistant_tier.h"

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace Vexmo::AssetBundles {

void DownloadAssistantTier::Show(std::string_view tag, bool isDownloading) {
    DownloadAssistantBase::Show();
    if (isDownloading) {
        // The next frame step hides the widget if no bundle is followed, so SetCurrentBundle
        // should be called before then.
        processing = true;
        return;
    }
    SetButtonDownload();
    UpdateProgress(0);
    const int sizeInKB =
        AssetBundleManager::GetTotalSizeInKBForBundles(AssetBundleManager::GetBundleIdsByTag(tag), true);
    SetStatus(engine::Format("Download {0}", SizeText(sizeInKB, true)));
}

}  // namespace Vexmo::AssetBundles
