/*
 * Keeps the run-time side of a catalogue entry: progress is read from the request in flight and
 * stored, so the last reading outlives the request until it is cleared.
 */
#include "game/loading/bundles/asset_bundle_info.h"

#include "game/loading/bundles/asset_bundle_helper.h"

namespace Vexmo::AssetBundles {

float AssetBundleInfo::DownloadProgress() {
    if (loadOp) downloadProgress = loadOp->progress();
    return downloadProgress;
}

float AssetBundleInfo::KBDownloaded() {
    // A request at 0.5 for a 2048 KB bundle gives 1024.
    if (loadOp) bytesDownloaded = loadOp->progress() * static_cast<float>(sizeInKB);
    return bytesDownloaded;
}

void AssetBundleInfo::MergeWith(const AssetBundleInfo& other) {
    // Equal versions pass, so a new url or size is taken without a version bump.
    if (other.version < version) return;
    version = other.version;
    url = other.url;
    sizeInKB = other.sizeInKB;
    isLocal = other.isLocal;
}

void AssetBundleInfo::CleanLoadOps() {
    loadOp.reset();
    loadRoutine = {};
}

void AssetBundleInfo::ClearLoadProgress() noexcept {
    downloadProgress = 0;
    bytesDownloaded = 0;
}

std::string AssetBundleInfo::ToString() const {
    return "[AssetBundleInfo: assetBundle=" + std::string(assetBundle ? "REF OK" : "NULL") +
           ", version=" + std::to_string(version) + ", id=" + id +
           " tags=" + AssetBundleHelper::ToPrintableArray(tags, false) +
           " dl=" + (isBeingDownloaded ? "True" : "False") + "]";
}

}  // namespace Vexmo::AssetBundles
