/*
 * Runs a download widget as a small state machine around the processing flag. Enable offers a
 * download and leaves the flag off; StartDownloading turns it on, and from then on each frame
 * polls the followed entry until it is cached, stops loading or is gone. Nothing is pushed to the
 * widget, so the shown progress is as fresh as the last frame.
 */
#include "game/loading/bundles/download_assistant_base.h"

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/render/material.h"
#include "game/core/global_helper.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr std::int64_t kBytesPerKB = 1024;
constexpr std::string_view kProgressProperty = "_Progress";
}  // namespace

void DownloadAssistantBase::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("UserDownload", &DownloadAssistantBase::UserDownload);
    table.Add("CancelDownload", &DownloadAssistantBase::CancelDownload);
}

std::string DownloadAssistantBase::SizeText(int sizeInKB, bool si) {
    // Widened before multiplying: 2,097,152 KB times 1024 is 2^31, one more than a 32-bit int
    // holds.
    return GlobalHelper::HumanReadableByteCount(static_cast<std::int64_t>(sizeInKB) * kBytesPerKB, si);
}

// Only changes what is followed and shown; processing stays as it was. A null entry is accepted
// and gives a size of 0.
void DownloadAssistantBase::SetDownloadBundle(std::shared_ptr<AssetBundleInfo> entry) {
    currentDownloadBundle = std::move(entry);
    SetButtonCancel();
    const int size = currentDownloadBundle ? currentDownloadBundle->sizeInKB : 0;
    SetStatus(engine::Format("Downloading {0}", SizeText(size, true)));
}

void DownloadAssistantBase::SetStatus(std::string_view text) {
    if (StringLabel* label = statusLabel.Get()) label->UpdateText(text);
}

void DownloadAssistantBase::UpdateProgress() {
    UpdateProgress(currentDownloadBundle ? currentDownloadBundle->DownloadProgress() : 0);
}

void DownloadAssistantBase::UpdateProgress(float value) {
    shownProgress = value;
    if (engine::Renderer* bar = progresBar.Get()) bar->material()->SetFloat(kProgressProperty, value);
}

void DownloadAssistantBase::Enable(std::string_view bundleId) {
    currentDownloadBundle = AssetBundleManager::GetConfig().Find(bundleId);
    SetButtonDownload();
    UpdateProgress(0);
    Show();
    const int size = currentDownloadBundle ? currentDownloadBundle->sizeInKB : 0;
    SetStatus(engine::Format("Download {0}", SizeText(size, true)));
    // With processing off, the frame step leaves the offer alone until StartDownloading is called.
    processing = false;
}

void DownloadAssistantBase::StartDownloading() {
    // A cached bundle has nothing to fetch, so the widget hides and never enters the polling
    // state.
    if (currentDownloadBundle && AssetBundleManager::IsCached(currentDownloadBundle->id)) {
        Disable();
        return;
    }
    UpdateProgress(0);
    Show();
    processing = true;
}

void DownloadAssistantBase::Disable() {
    gameObject().SetActive(false);
    processing = false;
}

void DownloadAssistantBase::Show() {
    gameObject().SetActive(true);
}

bool DownloadAssistantBase::isShown() const {
    return gameObject().activeSelf();
}

void DownloadAssistantBase::FrameUpdate() {
    if (processing) ProcessingStep();
}

void DownloadAssistantBase::ProcessingStep() {
    if (!currentDownloadBundle) {
        Disable();
        return;
    }
    // The running download is tested first, then the cache. An entry that is neither loading nor
    // cached has stopped early, so the widget goes back to offering the download; a cached one is
    // done and hides it.
    if (currentDownloadBundle->isBeingDownloaded) {
        UpdateProgress();
    } else if (!AssetBundleManager::IsCached(currentDownloadBundle->id)) {
        SetButtonDownload();
        UpdateProgress(0);
        processing = false;
    } else {
        Disable();
    }
}

}  // namespace Vexmo::AssetBundles
