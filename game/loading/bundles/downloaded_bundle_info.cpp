/*
 * Adds versions without repeats and prepares entries for saving. Only versionsArray is written to
 * JSON, so a storage copy fills that list and leaves its run-time versions empty.
 */
#include "game/loading/bundles/downloaded_bundle_info.h"

#include <algorithm>

namespace Vexmo::AssetBundles {

DownloadedBundleInfo DownloadedBundleInfo::StorageCopy(const DownloadedBundleInfo& other) {
    DownloadedBundleInfo copy(other.bundleName, other.url);
    copy.versionsArray = other.versions;
    return copy;
}

bool DownloadedBundleInfo::AddVersion(int version) {
    if (std::ranges::find(versions, version) != versions.end()) return false;
    versions.push_back(version);
    return true;
}

}  // namespace Vexmo::AssetBundles
