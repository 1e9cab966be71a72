#pragma once
// The first-run asset screen: connects the first-run download widget to the
// bundle loader, and tells the player through information popups when there
// is no connection, not enough room or a bad catalogue, each with a retry.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Vexmo::AssetBundles {

class AssetBundleInfo;
class AssetBundleMainLoader;
class DownloadAssistantInitial;

class InitialAssetManager final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnRemoved() override;

public:  // commands
    [[nodiscard]] bool allBundleReady() const noexcept { return true; }
    void StartLoadingBundles();
    void UserDownload();
    [[nodiscard]] static std::string HumanReadableByteCount(std::uint64_t bytes, bool si);
    [[nodiscard]] static std::string HumanReadableByteCount(std::int64_t bytes, bool si);

public:  // the loader's and the widget's events
    void OnUserDownload() {}
    void Initialized(bool /*value*/) {}
    void OnDownloadStarted(int count);
    void BundleDownloadStarted(AssetBundleInfo& entry);
    void OnInitLoaded(bool isCurrentConfig);
    void CellularLock();
    void UserCancel();
    void NoConnection();
    void NotEnoughSpace();
    void BadConfig();

public:  // scene references and settings
    engine::Ref<DownloadAssistantInitial> assistant;
    engine::Ref<AssetBundleMainLoader> loader;
    std::string selectedBundle;
    int selectedBundleNo = 1;
    int currentSelectedConfig = 0;
    std::uint32_t freeSpace = 10;
    std::uint64_t remainingFreeSpace = 0;

private:
    void Connect();
    void ShowRetryPopup(std::string text, std::string buttonTextID);
    void HideWidget();
    bool isConnected = false;
};

}  // namespace Vexmo::AssetBundles
