#pragma once
// A bundle of named assets, made from a bundle file's bytes. The headless
// platform's bundle file is a JSON object:
//
//   {"name": "guns/common",
//    "assets": {"PostGameWeapon1": "<the asset's bytes as text>", ...},
//    "manifest": {"guns/common": "<32 hex digits>", ...}}      (optional)
//
// A bundle with "manifest" also holds the manifest object
// "assetbundlemanifest". Assets handed out stay readable after Unload(false);
// Unload(true) also unloads every asset loaded from the bundle.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/asset_bundle_manifest.h"

namespace engine {

// One asset loaded from a bundle.
class BundleAsset final {
public:
    BundleAsset(std::string name, std::string text) : assetName(std::move(name)), content(std::move(text)) {}
    [[nodiscard]] const std::string& name() const noexcept { return assetName; }
    // Empty once the asset was unloaded with its bundle.
    [[nodiscard]] const std::string& text() const noexcept { return content; }
    [[nodiscard]] bool isLoaded() const noexcept { return loaded; }
    void Unload() noexcept {
        loaded = false;
        content.clear();
    }

private:
    std::string assetName;
    std::string content;
    bool loaded = true;
};

class AssetBundle final {
public:  // creation
    // None when the bytes are not a bundle file; `error` then says why.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::byte> bytes,
                                                                     std::string* error = nullptr);
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                                     std::string* error = nullptr);

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return bundleName; }
    [[nodiscard]] bool isUnloaded() const noexcept { return unloaded; }
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    [[nodiscard]] bool Contains(std::string_view assetName) const;

public:  // loading
    // A fresh asset each call; none for an unknown name or an unloaded bundle.
    [[nodiscard]] std::shared_ptr<BundleAsset> LoadAsset(std::string_view assetName);
    // The manifest object "assetbundlemanifest"; none when the bundle has none.
    [[nodiscard]] std::optional<AssetBundleManifest> LoadManifest(std::string_view objectName) const;

    // Lets go of the bundle's data; with `unloadAllLoadedObjects` the assets
    // loaded from it are unloaded too. A second call changes nothing.
    void Unload(bool unloadAllLoadedObjects);

    static constexpr std::string_view kManifestObjectName = "assetbundlemanifest";

private:
    std::string bundleName;
    std::map<std::string, std::string, std::less<>> assets;
    std::optional<AssetBundleManifest> manifest;
    std::vector<std::weak_ptr<BundleAsset>> loadedAssets;
    bool unloaded = false;
};

}  // namespace engine
