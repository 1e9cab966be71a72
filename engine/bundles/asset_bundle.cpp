/*
 * Turns a bundle file's JSON into named texts plus an optional manifest, and hands out assets from
 * them until the bundle is unloaded. Loading checks each part as it is read and gives up at the
 * first bad one, so a caller gets a complete bundle or null with a reason. After loading, queries
 * work on the bundle's own copies and never touch the source bytes. The unloaded flag gates the
 * queries and loads here, and weak references to the assets handed out let a later unload reach
 * those still in use.
 */
#include "engine/bundles/asset_bundle.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view kNotABundle = "The data is not an asset bundle";

// Returns null so that a failed check can report and leave in one statement. A null `error` just
// drops the reason.
std::shared_ptr<AssetBundle> Refuse(std::string* error, std::string_view why) {
    if (error) *error = std::string(kNotABundle) + ": " + std::string(why);
    return nullptr;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                         std::string* error) {
    return LoadFromMemory(std::as_bytes(bytes), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::byte> bytes,
                                                         std::string* error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the next check covers broken JSON too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return Refuse(error, "not a JSON object");
    const auto name = document.find("name");
    if (name == document.end() || !name->is_string()) return Refuse(error, "no \"name\"");
    const auto assets = document.find("assets");
    // A missing "assets" is accepted and gives a bundle with no assets; only a value of another
    // kind is refused.
    if (assets != document.end() && !assets->is_object()) return Refuse(error, "\"assets\" is not an object");

    auto bundle = std::make_shared<AssetBundle>();
    bundle->bundleName = name->get<std::string>();
    if (assets != document.end()) {
        for (const auto& [assetName, content] : assets->items()) {
            if (!content.is_string()) return Refuse(error, "asset \"" + assetName + "\" is not text");
            bundle->assets.emplace(assetName, content.get<std::string>());
        }
    }
    const auto manifest = document.find("manifest");
    if (manifest != document.end()) {
        if (!manifest->is_object()) return Refuse(error, "\"manifest\" is not an object");
        AssetBundleManifest list;
        for (const auto& [bundleName, hashText] : manifest->items()) {
            const auto hash =
                hashText.is_string() ? Hash128::Parse(hashText.get<std::string>()) : std::nullopt;
            // One bad hash refuses the whole bundle, although its assets were already read.
            if (!hash) return Refuse(error, "bad hash of \"" + bundleName + "\"");
            list.Add(bundleName, *hash);
        }
        bundle->manifest = std::move(list);
    }
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded) return names;
    for (const auto& [name, content] : assets) names.push_back(name);
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !unloaded && assets.find(assetName) != assets.end();
}

std::shared_ptr<BundleAsset> AssetBundle::LoadAsset(std::string_view assetName) {
    if (unloaded) return nullptr;
    const auto found = assets.find(assetName);
    if (found == assets.end()) return nullptr;
    auto asset = std::make_shared<BundleAsset>(found->first, found->second);
    // Dropping expired entries on each load keeps the list from growing with every asset ever
    // handed out.
    std::erase_if(loadedAssets, [](const std::weak_ptr<BundleAsset>& held) { return held.expired(); });
    loadedAssets.push_back(asset);
    return asset;
}

std::optional<AssetBundleManifest> AssetBundle::LoadManifest(std::string_view objectName) const {
    if (unloaded || objectName != kManifestObjectName) return std::nullopt;
    return manifest;
}

// Assets carry their own copy of the text, so clearing the map does not affect them. The first
// call decides their fate: after Unload(false), a later Unload(true) returns early and leaves them
// loaded.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded) return;
    unloaded = true;
    assets.clear();
    manifest.reset();
    if (unloadAllLoadedObjects)
        for (const std::weak_ptr<BundleAsset>& held : loadedAssets)
            if (auto asset = held.lock()) asset->Unload();
    loadedAssets.clear();
}

}  // namespace engine
