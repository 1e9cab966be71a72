#pragma once
// The bundle module's first-run flow: gathers the bundles the player needs
// (the "initial" ones, those of the enemies the player can meet and every
// one downloaded before), checks the network and the free space, would
// download what is missing, clears old cached versions and reports ready.
// Every situation that needs the player is a callback; the first-run asset
// screen turns them into its widget and popups.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/event_delegate.h"

class MainLoader;

namespace Vexmo::AssetBundles {

class AssetBundleMainLoader final : public engine::Component {
public:  // starting and stopping
    [[nodiscard]] engine::Routine StartLoading();
    void StartBundleDownload();
    void UserDownload();
    void Download3GButtonAction();
    void LoadAssetBundles(std::vector<std::string> ids);
    void CancelDownloading();

public:  // the bundles
    [[nodiscard]] std::int64_t GetBundlesToDownloadSize(bool uncachedOnly) const;
    [[nodiscard]] static std::int64_t GetBundlesSize(const std::vector<std::string>& ids, bool uncachedOnly);
    [[nodiscard]] int GetBundlesToDownloadCount() const;
    [[nodiscard]] std::vector<std::string> GetBundlesToDownload() const;
    [[nodiscard]] bool AreUserBundlesCached() const { return GetBundlesToDownloadCount() == 0; }
    [[nodiscard]] std::vector<std::string> CollectRequiredBundleToDownload() const;
    [[nodiscard]] static std::vector<std::string> GetEnemiesBundles();
    static void AddUserBundles(std::vector<std::string>& list);

public:  // the flow's routines
    [[nodiscard]] engine::Routine LoadAssetBundlesC(std::optional<std::vector<std::string>> list);
    void NoInternetLoadingScenario();
    [[nodiscard]] engine::Routine DownloadScenario();
    [[nodiscard]] engine::Routine DownloadBundles();
    [[nodiscard]] engine::Routine DownloadBundleIfNotCached(std::string id);
    [[nodiscard]] engine::Routine DestroyOldAssets(bool isCurrentConfig);
    void OnEnd(const std::function<void(bool)>& callback, bool isCurrentConfig);
    void AssetBundlesLoaded(bool isCurrentConfig);

public:  // reports
    void NotEnoughSpace() { onNotEnoughSpace.Fire(); }
    void SetNotEnoughSpace(const std::function<void()>& /*action*/) { onNotEnoughSpace.Fire(); }
    void SetForNoConnection(const std::function<void()>& /*action*/) { onNoConnection.Fire(); }
    void SetForBadConfig() { onBadConfig.Fire(); }
    void SetUserNeedToDownload() { onUserCancel.Fire(); }
    void SetForNeedDownloadViaCarrier(const std::function<void()>& /*a*/,
                                      const std::function<void()>& /*b*/) {
        onCellularPopupLock.Fire();
    }
    void SetForNeedDownload() {}
    void DownloadButtonAction() {}
    void DownloadHanged(const std::string& /*id*/) {}
    [[nodiscard]] std::string GetConfigURL() const;
    [[nodiscard]] static std::string GetTag() { return "[AssetBundleMainLoader] "; }

public:  // settings
    bool useLocal = false;
    bool isContentBlocked = false;
    std::uint64_t freeSpaceBuffer = 0;  // bytes kept free beyond the download
    std::vector<std::string> editorConfig;
    std::vector<std::string> androidConfigs;
    engine::Ref<MainLoader> loader;  // the start-up loader: which catalogue address it chose

public:  // state
    bool allBundleReady = false;
    bool allowedDownloadViaCarrier = false;
    int currentBundleNumber = 0;
    engine::Routine loaderC;
    std::vector<std::string> bundleToDownload;

public:  // callbacks
    EventExtensions::EventDelegate<> onUserDownload;
    EventExtensions::EventDelegate<> onBadConfig;
    EventExtensions::EventDelegate<> onUserCancel;
    EventExtensions::EventDelegate<> onCellularPopupLock;
    EventExtensions::EventDelegate<> onNoConnection;
    EventExtensions::EventDelegate<> onNotEnoughSpace;
    EventExtensions::EventDelegate<bool> onInitLoaded;
    EventExtensions::EventDelegate<int> onDownloadStarted;  // nothing raises it

private:
    void StopLoader();
};

}  // namespace Vexmo::AssetBundles
