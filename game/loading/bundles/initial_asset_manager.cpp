/*
 * Passes commands and events between the download widget and the bundle loader, and turns the
 * loader's failures into popups. Connect wires both directions on the first frame: the widget's
 * resume and cancel go to the loader, and the loader's events come back to methods here that
 * update or hide the widget. Each failure ends in ShowRetryPopup, whose button starts the loading
 * again. Both references are tested at every use, so without a widget or a loader the steps that
 * need it are skipped.
 */
#include "game/loading/bundles/initial_asset_manager.h"

#include <limits>

#include "engine/base/format.h"
#include "game/core/global_helper.h"
#include "game/loading/bundles/asset_bundle_main_loader.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/bundles/download_assistant_initial.h"
#include "game/ui/popup_helper.h"

namespace Vexmo::AssetBundles {

namespace {
constexpr std::string_view kNoConnectionText =
    "Game need to download additional data.\nCheck your internet connection and try again";
// {0} takes the room needed in total, {1} the part of it still missing and {2} the room free now,
// in the order NotEnoughSpace passes them.
constexpr std::string_view kNotEnoughSpaceText =
    "Not enough free space.\nGame is about to download additional data (about {0})..\n You need {1}.\n You "
    "have "
    "{2}\n Retry after cleaning.";
constexpr std::string_view kBadConfigText = "FATAL ERROR";
}  // namespace

// The references are set on the component after it is made, so it connects
// before its first frame rather than on creation.
void InitialAssetManager::OnFirstFrame() {
    remainingFreeSpace = freeSpace;
    Connect();
}

// Runs once: the flag is set first, so a second call cannot add the handlers twice. A reference
// that is still null at this point is not connected later, so both must be set before the first
// frame.
void InitialAssetManager::Connect() {
    if (isConnected) return;
    isConnected = true;
    if (DownloadAssistantInitial* widget = assistant.Get()) {
        // The handlers hold a copy of the reference and look the loader up when the player
        // presses, so a loader that has gone by then is not called.
        const engine::Ref<AssetBundleMainLoader> bundles = loader;
        widget->onResume.Add(*this, [bundles] {
            if (AssetBundleMainLoader* l = bundles.Get()) l->StartBundleDownload();
        });
        widget->onCancel.Add(*this, [bundles] {
            if (AssetBundleMainLoader* l = bundles.Get()) l->CancelDownloading();
        });
    }
    if (AssetBundleMainLoader* l = loader.Get()) {
        l->onUserDownload.Add(*this, &InitialAssetManager::OnUserDownload);
        l->onBadConfig.Add(*this, &InitialAssetManager::BadConfig);
        l->onNotEnoughSpace.Add(*this, &InitialAssetManager::NotEnoughSpace);
        l->onUserCancel.Add(*this, &InitialAssetManager::UserCancel);
        l->onNoConnection.Add(*this, &InitialAssetManager::NoConnection);
        l->onCellularPopupLock.Add(*this, &InitialAssetManager::CellularLock);
        l->onInitLoaded.Add(*this, &InitialAssetManager::OnInitLoaded);
        l->onDownloadStarted.Add(*this, &InitialAssetManager::OnDownloadStarted);
    }
    // This event is static and outlives the component, so OnRemoved has to take the handler out
    // again.
    AssetBundleManager::BundleDownloadRequestedEvent.Add(*this, &InitialAssetManager::BundleDownloadStarted);
}

void InitialAssetManager::OnRemoved() {
    AssetBundleManager::BundleDownloadRequestedEvent.Remove(*this,
                                                            &InitialAssetManager::BundleDownloadStarted);
    if (DownloadAssistantInitial* widget = assistant.Get()) {
        // The lambdas have no name to remove them by, so everything this component added to the
        // widget's events goes at once.
        widget->onResume.Remove(*this);
        widget->onCancel.Remove(*this);
    }
}

// The routine is started on the loader, not on this component, so it is the loader that runs it.
// The retry button of the popups comes back here.
void InitialAssetManager::StartLoadingBundles() {
    if (AssetBundleMainLoader* l = loader.Get()) l->StartRoutine(l->StartLoading());
}

void InitialAssetManager::UserDownload() {
    if (AssetBundleMainLoader* l = loader.Get()) l->UserDownload();
}

std::string InitialAssetManager::HumanReadableByteCount(std::uint64_t bytes, bool si) {
    // A plain cast would turn counts above the signed maximum negative, so they are capped at that
    // maximum before the signed formatter gets them.
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return GlobalHelper::HumanReadableByteCount(static_cast<std::int64_t>(std::min(bytes, limit)), si);
}

std::string InitialAssetManager::HumanReadableByteCount(std::int64_t bytes, bool si) {
    return GlobalHelper::HumanReadableByteCount(bytes, si);
}

void InitialAssetManager::OnDownloadStarted(int count) {
    if (DownloadAssistantInitial* widget = assistant.Get()) widget->SetBundleToDownloadCount(count);
}

// Only the id of the entry is used: the widget receives what the current config holds under that
// id, and has it before it is started.
void InitialAssetManager::BundleDownloadStarted(AssetBundleInfo& entry) {
    DownloadAssistantInitial* widget = assistant.Get();
    if (widget == nullptr) return;
    widget->SetDownloadBundle(AssetBundleManager::GetConfig().Find(entry.id));
    widget->StartDownloading();
}

void InitialAssetManager::HideWidget() {
    if (DownloadAssistantInitial* widget = assistant.Get()) widget->Disable();
}

// The widget is hidden whichever config was loaded, so the flag is ignored.
void InitialAssetManager::OnInitLoaded(bool /*isCurrentConfig*/) {
    HideWidget();
}

void InitialAssetManager::CellularLock() {
    HideWidget();
}

// Brings the widget back after a cancel with the size still to download as its status. Without a
// loader the size is shown as 0.
void InitialAssetManager::UserCancel() {
    DownloadAssistantInitial* widget = assistant.Get();
    const AssetBundleMainLoader* l = loader.Get();
    if (widget == nullptr) return;
    widget->StartDownloading();
    const std::int64_t pending = l != nullptr ? l->GetBundlesToDownloadSize(true) : 0;
    widget->SetStatus(
        engine::Format("Download additional data(about {0})", HumanReadableByteCount(pending, false)));
}

// The failures reach the player as information popups whose button tries again.
void InitialAssetManager::ShowRetryPopup(std::string text, std::string buttonTextID) {
    HideWidget();
    // The popup can outlast this screen, so its button holds a reference and does nothing once the
    // screen has gone.
    const engine::Ref<InitialAssetManager> self(*this);
    PopupHelper::CreateInfoPopup("", std::move(text), std::move(buttonTextID), nullptr, [self] {
        if (InitialAssetManager* screen = self.Get()) screen->StartLoadingBundles();
    });
}

void InitialAssetManager::NoConnection() {
    ShowRetryPopup(std::string(kNoConnectionText), "button_try_again");
}

// The room needed is the pending download plus the loader's buffer. With 300 MB pending, a buffer
// of 100 MB and 250 MB free, the popup shows 400 MB needed, 150 MB missing and 250 MB free.
void InitialAssetManager::NotEnoughSpace() {
    const AssetBundleMainLoader* l = loader.Get();
    const std::int64_t pending = l != nullptr ? l->GetBundlesToDownloadSize(true) : 0;
    // The buffer is capped at half the signed maximum, which keeps the cast from going negative
    // and leaves the other half of the range for the pending size in the sum below.
    const auto buffer = static_cast<std::int64_t>(std::min<std::uint64_t>(
        l != nullptr ? l->freeSpaceBuffer : 0, std::numeric_limits<std::int64_t>::max() / 2));
    const std::int64_t needed = pending + buffer;
    const std::int64_t free = AssetBundleManager::GetFreeSpaceBytes();
    ShowRetryPopup(
        engine::Format(kNotEnoughSpaceText, HumanReadableByteCount(needed, false),
                       HumanReadableByteCount(needed - free, false), HumanReadableByteCount(free, false)),
        "button_retry");
}

void InitialAssetManager::BadConfig() {
    ShowRetryPopup(std::string(kBadConfigText), "button_try_again");
}

}  // namespace Vexmo::AssetBundles
