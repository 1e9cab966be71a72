#pragma once
// The list of a build's bundles with the 128-bit hash of each, in build order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/hash128.h"

namespace engine {

class AssetBundleManifest final {
public:
    void Add(std::string bundleName, Hash128 hash) { bundles.emplace_back(std::move(bundleName), hash); }

    [[nodiscard]] std::vector<std::string> GetAllAssetBundles() const;
    // The zero hash for a name the manifest does not list.
    [[nodiscard]] Hash128 GetAssetBundleHash(std::string_view bundleName) const;

private:
    std::vector<std::pair<std::string, Hash128>> bundles;
};

}  // namespace engine
