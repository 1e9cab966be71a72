#pragma once
// One gun group's page model on the gun page: its bundle "guns/gun{n}asset"
// and its asset "PostGameWeapon{n}". Selecting the gun loads the model.

#include <string>

#include "game/loading/bundles/asset_bundle_element.h"

namespace Vexmo::AssetBundles {

class GunBundleElement final : public AssetBundleElement {
public:
    using AssetBundleElement::AssetBundleElement;

    void Init(int index, std::string bundleId, std::string asset, OnAssetLoaded loaded);
    [[nodiscard]] bool IsAllowedViaCarrier() const override;
    void CheckStatus(bool selected, DownloadAssistantBase* widget) override;
    void LoadingEnded(LoadingStatus loadingStatus) override;
    // Waits for the common gun bundle before its own.
    [[nodiscard]] engine::Routine LoadAsset(std::string asset) override;

    bool isSelected = false;

    static constexpr std::string_view kCommonBundle = "guns/common";

private:
    [[nodiscard]] engine::Routine LoadAfterCommon(std::string asset);
};

}  // namespace Vexmo::AssetBundles
