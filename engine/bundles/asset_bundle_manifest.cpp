/*
 * Answers lookups over the manifest's list in the order its entries were added.
 */
#include "engine/bundles/asset_bundle_manifest.h"

namespace engine {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(bundles.size());
    for (const auto& [name, hash] : bundles) names.push_back(name);
    return names;
}

// Scans from the front, so the first entry wins if a name was added twice.
Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
    for (const auto& [name, hash] : bundles)
        if (name == bundleName) return hash;
    return {};
}

}  // namespace engine
