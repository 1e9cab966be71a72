/*
 * Keeps one row of the debug list in step with its catalogue entry. The first frame samples the
 * name and the cached and local flags once; every refresh after that reads progress, kilobytes and
 * tint anew from the shared entry. A row without an entry is left as it is, and each display
 * reference may be empty on its own.
 */
#include "game/loading/bundles/debug_bundle_item.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr engine::Color kDownloadingTint{0.7f, 1, 0.7f, 1};
constexpr engine::Color kIdleTint{1, 1, 1, 1};
}  // namespace

void DebugBundleItem::OnFirstFrame() {
    if (!bundleInfo) return;
    gameObject().SetName("BundleItem|" + bundleInfo->id);
    isCached = AssetBundleManager::IsCached(bundleInfo->id);
    isLocal = bundleInfo->isLocal;
}

void DebugBundleItem::Refresh() {
    if (!bundleInfo) return;
    const float progress = bundleInfo->DownloadProgress();
    if (engine::Text* name = nameDisplay.Get()) name->text = bundleInfo->id;
    if (engine::Text* downloaded = downloadedDisplay.Get()) {
        if (isLocal) {
            downloaded->text = "LOCAL ";
        } else if (isCached) {
            downloaded->text = "CACHED";
        } else {
            downloaded->text = std::to_string(static_cast<int>(std::ceil(bundleInfo->KBDownloaded()))) + "KB";
        }
    }
    if (engine::Slider* slider = progressSlider.Get()) slider->SetValue(progress);
    // Rounds up, so any started download shows at least 1, and a progress of 0.991 already reads
    // 100.
    if (engine::Text* percent = progressDisplay.Get())
        percent->text = std::to_string(static_cast<int>(std::ceil(progress * 100)));
    if (engine::Image* tint = downloadingStatus.Get())
        tint->color = bundleInfo->isBeingDownloaded ? kDownloadingTint : kIdleTint;
}

}  // namespace Vexmo::AssetBundles
