/*
 * Finds a built-in resource by path and keeps one object per path in a shared map. The map owns
 * the objects and callers get plain pointers, which last until ResetForTesting clears it. Text is
 * looked up only when no template has the path.
 */
#include "game/loading/bundles/builtin_asset.h"

#include <map>
#include <memory>

#include "game/core/static_reset.h"

namespace Vexmo::AssetBundles {

namespace {

// The transparent comparator lets Load search with a string_view without building a string.
std::map<std::string, std::unique_ptr<BuiltinAsset>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<BuiltinAsset>, std::less<>> loaded;
    return loaded;
}

}  // namespace

static const StaticReset kReset{"BuiltinAsset", &BuiltinAsset::ResetForTesting};

BuiltinAsset::BuiltinAsset(std::string path, const engine::Template* source,
                           std::optional<engine::TextAsset> text)
    : assetPath(std::move(path)), templateSource(source), text(std::move(text)) {}

BuiltinAsset* BuiltinAsset::Load(std::string_view path) {
    auto& loaded = Loaded();
    if (const auto found = loaded.find(path); found != loaded.end()) return found->second.get();
    const engine::Template* source = engine::Resources::LoadTemplate(path);
    std::optional<engine::TextAsset> text = source ? std::nullopt : engine::Resources::LoadText(path);
    // A miss is not remembered, so a later call searches the resources again.
    if (source == nullptr && !text) return nullptr;
    auto made = std::make_unique<BuiltinAsset>(std::string(path), source, std::move(text));
    BuiltinAsset* asset = made.get();
    loaded.emplace(std::string(path), std::move(made));
    return asset;
}

void BuiltinAsset::ResetForTesting() {
    // Handles held elsewhere test as none once the objects are gone.
    Loaded().clear();
}

}  // namespace Vexmo::AssetBundles
