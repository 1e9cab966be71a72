#pragma once
// The gun page's bundles: one element per gun group (1 to 14), the page's
// download widget, and the agreement to download over the mobile network.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/loading/bundles/asset_bundle_loader.h"

class GunSelecionCameraController;
class GunSelectionController;

namespace Vexmo::AssetBundles {

class DownloadAssistant;
class GunBundleElement;

class GunPageBundleManager final : public engine::Component {
public:  // engine callbacks
    // The elements' running actions end with the page.
    void OnRemoved() override;

public:  // the page
    void Init();
    // The element of gun group index (0 to 13).
    [[nodiscard]] GunBundleElement& operator[](int index) const;
    void Enable();
    void Disable();
    void CheckStatus(int gunGroupIndex);
    void UserDownload(const std::string& bundleId);
    void CancelDownload(const std::string& bundleId);
    void OnLoadedAsset(int index, engine::GameObject& created);
    void OnComplete(AssetBundleLoader::LoadingStatus status);

public:  // scene references and state
    std::vector<std::pair<std::string, std::shared_ptr<GunBundleElement>>> gunBundles;  // in gun order
    engine::Ref<GunSelecionCameraController> gunSelectionCameraController;
    engine::Ref<DownloadAssistant> downloadAssistant;
    engine::Ref<GunSelectionController> gunController;

    static inline bool isAllowedViaCarrier = false;  // for the rest of the run once agreed
    static inline bool ask3G = false;                // the agreement was asked in this run

    static constexpr int kGunGroupCount = 14;

    static void ResetForTesting() noexcept {
        isAllowedViaCarrier = false;
        ask3G = false;
    }

private:
    [[nodiscard]] GunBundleElement* Find(const std::string& bundleId) const;
    [[nodiscard]] DownloadAssistant* Widget() const;
};

}  // namespace Vexmo::AssetBundles
