/*
 * Shows a run of several downloads as one numbered sequence. The count is set first, which
 * restarts the numbering, then each followed bundle moves it on by one while the frame step keeps
 * the byte text current. Cancel and resume are only announced through events; the listener does
 * the actual work.
 */
#include "game/loading/bundles/download_assistant_initial.h"

#include <cmath>

#include "engine/base/format.h"
#include "game/core/global_helper.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr std::int64_t kBytesPerKB = 1024;
}  // namespace

void DownloadAssistantInitial::SetBundleToDownloadCount(int count) {
    bundleToDownloadCount = count;
    currentBundleNo = 0;
}

void DownloadAssistantInitial::SetDownloadBundle(std::shared_ptr<AssetBundleInfo> entry) {
    currentDownloadBundle = std::move(entry);
    SetButtonCancel();
    // Counts calls, not distinct bundles: with a count of 5, the third call shows "Downloading 3/5
    // ".
    ++currentBundleNo;
    SetStatus(engine::Format("Downloading {0}/{1} ", currentBundleNo, bundleToDownloadCount));
}

void DownloadAssistantInitial::SetButtonDownload() {
    actionBtn = {"#Download#", "UserDownload"};
}

void DownloadAssistantInitial::SetButtonCancel() {
    actionBtn = {"#Cancel#", "CancelDownload"};
}

void DownloadAssistantInitial::UpdateProgress() {
    DownloadAssistantBase::UpdateProgress();
    // Without an entry the base has already set the bar to 0, and the byte text keeps its last
    // value.
    if (!currentDownloadBundle) return;
    const auto done = static_cast<std::int64_t>(currentDownloadBundle->KBDownloaded()) * kBytesPerKB;
    const auto size = static_cast<std::int64_t>(currentDownloadBundle->sizeInKB) * kBytesPerKB;
    SetProgress(engine::Format("{0}/{1}", GlobalHelper::HumanReadableByteCount(done, false),
                               GlobalHelper::HumanReadableByteCount(size, false)));
}

void DownloadAssistantInitial::SetProgress(std::string_view text) {
    if (StringLabel* label = progressLabel.Get()) label->UpdateText(text);
}

// Keeps currentDownloadBundle, unlike the gun page's widget, and turns processing off so that the
// next frame doesn't write over "Cancelled".
void DownloadAssistantInitial::CancelDownload() {
    processing = false;
    SetProgress("");
    SetStatus("Cancelled");
    onCancel.Fire();
}

void DownloadAssistantInitial::StartDownloading() {
    if (bundleToDownloadCount == 0) return;
    DownloadAssistantBase::StartDownloading();
    SetProgress("");
}

// Replaces the base's step without asking the cache: once the entry stops loading, for whatever
// reason, the widget stays visible and offers the download button.
void DownloadAssistantInitial::ProcessingStep() {
    if (currentDownloadBundle && currentDownloadBundle->isBeingDownloaded) {
        UpdateProgress();
        return;
    }
    SetButtonDownload();
    UpdateProgress(0);
    processing = false;
}

}  // namespace Vexmo::AssetBundles
