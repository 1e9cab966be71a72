#pragma once
// The asset-bundle module's sample driver: makes sure the bundles tagged
// "initial" are there (downloading the missing ones, not over the carrier's
// network unless allowed), reports success once, gives up a download that
// hangs, and shows how assets are taken out of loaded bundles.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class BundleDownloader final : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override;

public:  // actions of the sample screen
    void SetInit();
    void LoadSomeAssetFromBundleAction();

public:  // queries
    [[nodiscard]] int GetBundlesToDownloadCount() const;
    [[nodiscard]] std::vector<std::string> GetBundlesToDownload() const;
    [[nodiscard]] bool AreInitialBundlesCached() const { return GetBundlesToDownloadCount() == 0; }

public:  // module callbacks and the screen's state hooks (no screen behind them)
    void DownloadHanged(const std::string& id);
    void AssetBundlesLoaded() {}
    void SetForBadConfig() {}
    void SetForNeedDownload() {}
    void SetForNeedDownloadViaCarrier() {}
    void SetForNoConnection() {}

public:  // routines
    engine::Routine Init();
    engine::Routine LoadBundles(bool loadConfig, std::function<void()> OnSuccess);
    engine::Routine LoadConfig();
    engine::Routine DownloadInitialBundles();
    engine::Routine DownloadBundleIfNotCached(std::string bundleName);
    engine::Routine LoadSomeAsset();

public:  // state
    std::vector<std::string> initialBundleList;
    int currentBundleNumber = 0;  // 1-based; 0 before a download
    bool allowedDownloadViaCarrier = false;
    bool isDownloadingBundles = false;

    static constexpr const char* kInitialTag = "initial";

private:
    // Waits on the module's load of a bundle, when it gives one.
    static engine::Routine LoadBundle(std::string id);
    // The asset's built-in template, or none; `found` must outlive the wait.
    engine::Routine TakeAsset(std::string bundle, std::string asset, const engine::Template*& found);

    bool isSubscribed = false;
};

}  // namespace Vexmo::AssetBundles
