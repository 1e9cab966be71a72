#pragma once
// The first-run download widget: which bundle of how many is downloading,
// its kilobytes so far, and cancel / resume events for the loader.

#include <memory>

#include "game/core/event_delegate.h"
#include "game/loading/bundles/download_assistant_base.h"

namespace Vexmo::AssetBundles {

class DownloadAssistantInitial final : public DownloadAssistantBase {
public:
    void SetBundleToDownloadCount(int count);
    void IncrementCurrentBundleNo() { ++currentBundleNo; }
    void SetDownloadBundle(std::shared_ptr<AssetBundleInfo> entry) override;
    void SetButtonDownload() override;
    void SetButtonCancel() override;
    void UpdateProgress() override;
    using DownloadAssistantBase::UpdateProgress;
    void SetProgress(std::string_view text);
    void CancelDownload() override;
    void UserDownload() override { onResume.Fire(); }
    // Only while there is something to download.
    void StartDownloading() override;

    engine::Ref<StringLabel> progressLabel;
    int bundleToDownloadCount = 0;
    int currentBundleNo = 0;
    EventExtensions::EventDelegate<> onCancel;
    EventExtensions::EventDelegate<> onResume;

protected:
    void ProcessingStep() override;
};

}  // namespace Vexmo::AssetBundles
