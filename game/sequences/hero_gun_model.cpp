/*
 * Turns a gun model number into a bundle and an asset name, waits for both loads in turn and hands
 * the template back through a shared holder.
 */
#include "game/sequences/hero_gun_model.h"

#include <optional>

#include "game/core/routine_manager.h"
#include "game/core/routine_with_data.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/builtin_asset.h"

using Vexmo::AssetBundles::AssetBundleManager;

std::string HeroGunBundleName(int modelNumber) {
    return "guns/gun" + std::to_string(modelNumber) + "asset";
}

std::string HeroGunAssetName(int modelNumber) {
    return "PostGameWeapon" + std::to_string(modelNumber);
}

engine::Routine FetchHeroGunModel(int modelNumber, std::shared_ptr<const engine::Template*> model) {
    const std::string bundle = HeroGunBundleName(modelNumber);
    // An empty optional means there is nothing to wait for, and the lookup starts at once.
    if (std::optional<engine::Routine> wait = AssetBundleManager::LoadAssetBundle(bundle, nullptr))
        co_await *wait;
    RoutineWithData lookup(RoutineManager::Instance(),
                           AssetBundleManager::GetAssetFromBundle(bundle, HeroGunAssetName(modelNumber),
                                                                  nullptr, nullptr, true));
    co_await lookup.routine;
    // The cast gives null both for a missing result and for an asset of another kind, so callers
    // have a single failure to test.
    const auto* asset = dynamic_cast<const Vexmo::AssetBundles::BuiltinAsset*>(lookup.result().Get());
    *model = asset != nullptr ? asset->templateAsset() : nullptr;
}
