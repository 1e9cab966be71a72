#pragma once
// One (bundle, asset) pair of an owner, with its state: automatic and
// user-started downloads, cancelling, and the asset load that ends with a
// copy of the asset in the scene handed to the owner's OnLoaded handlers.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/loading/bundles/asset_bundle_loader.h"

namespace Vexmo::AssetBundles {

class DownloadAssistantBase;

class AssetBundleElement : public AssetBundleLoader {
public:
    enum class BundleStatus {
        NotAvailable = 0,
        AutoDownloading = 1,
        UserDownloading = 2,
        CachedBundle = 3,
        LoadedBundle = 4,
        DownloadFailed = 5,
        UserCanceled = 6,
        Loading = 7,
        Available = 8,
    };
    using OnAssetLoaded = std::function<void(int index, engine::GameObject& created)>;

    // The owner's handler runs before the element's own status change.
    explicit AssetBundleElement(CompleteHandler onComplete);

public:  // the pair's state
    virtual void LoadingEnded(LoadingStatus status);
    virtual void CheckStatus(bool isSelected, DownloadAssistantBase* widget) = 0;
    [[nodiscard]] BundleStatus status() const noexcept { return currentStatus; }
    void SetStatus(BundleStatus value) noexcept { currentStatus = value; }
    [[nodiscard]] bool IsAvailable() const noexcept { return currentStatus == BundleStatus::Available; }
    [[nodiscard]] bool IsReady() const noexcept;

public:  // downloads
    [[nodiscard]] engine::Routine AutoDownload();
    [[nodiscard]] engine::Routine UserDownload();  // the owner has set UserDownloading
    void UserCancel();
    void StopDownloading();

public:  // the asset
    [[nodiscard]] virtual engine::Routine LoadAsset(std::string assetName);

public:  // state
    int index_ = 0;
    std::string bundleName_;
    std::string assetName;
    std::vector<OnAssetLoaded> OnLoaded;
    engine::Routine currentActionC;

protected:
    [[nodiscard]] engine::Routine LoadOwnAsset(std::string assetName);

private:
    BundleStatus currentStatus = BundleStatus::NotAvailable;
};

[[nodiscard]] const char* ToString(AssetBundleElement::BundleStatus status) noexcept;

}  // namespace Vexmo::AssetBundles
