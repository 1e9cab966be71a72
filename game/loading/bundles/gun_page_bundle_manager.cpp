/*
 * Connects the gun page, its download widget and one bundle element per gun group. Init builds the
 * elements, Enable and Disable bracket the time the widget's events are heard, and CheckStatus
 * moves the selection. Results come back through two callbacks: OnComplete for the bundle's status
 * and OnLoadedAsset for the created model, which goes on to the camera. Group indices start at 0
 * while bundle and asset names start at 1.
 */
#include "game/loading/bundles/gun_page_bundle_manager.h"

#include <stdexcept>

#include "game/core/static_reset.h"
#include "game/loading/bundles/download_assistant.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/ui/popup_helper.h"

namespace Vexmo::AssetBundles {

static const StaticReset kReset{"GunPageBundleManager", &GunPageBundleManager::ResetForTesting};

void GunPageBundleManager::Init() {
    gunBundles.clear();
    // Elements may finish loading after the page is gone: they reach it through a handle.
    const engine::Ref<GunPageBundleManager> self(*this);
    for (int n = 1; n <= kGunGroupCount; ++n) {
        auto element = std::make_shared<GunBundleElement>([self](AssetBundleLoader::LoadingStatus status) {
            if (GunPageBundleManager* page = self.Get()) page->OnComplete(status);
        });
        std::string bundleId = "guns/gun" + std::to_string(n) + "asset";
        // For n = 1 this gives index 0, "guns/gun1asset" and "PostGameWeapon1". The id is copied
        // here because the list entry below still needs it.
        element->Init(n - 1, bundleId, "PostGameWeapon" + std::to_string(n),
                      [self](int index, engine::GameObject& created) {
                          if (GunPageBundleManager* page = self.Get()) page->OnLoadedAsset(index, created);
                      });
        gunBundles.emplace_back(std::move(bundleId), std::move(element));
    }
}

void GunPageBundleManager::OnRemoved() {
    // A running action keeps its element alive and the element keeps the
    // action: ending the action breaks the tie.
    for (const auto& [id, element] : gunBundles) {
        element->currentActionC.Dispose();
        element->currentActionC = {};
    }
}

// Index 2 finds "guns/gun3asset". An index without an element throws, which includes any index
// before Init has run.
GunBundleElement& GunPageBundleManager::operator[](int index) const {
    GunBundleElement* element = Find("guns/gun" + std::to_string(index + 1) + "asset");
    if (element == nullptr) throw std::out_of_range("no gun bundle for gun group " + std::to_string(index));
    return *element;
}

// Gives null for an unknown id, which covers the "" that the widget sends when it follows no
// bundle.
GunBundleElement* GunPageBundleManager::Find(const std::string& bundleId) const {
    for (const auto& [id, element] : gunBundles)
        if (id == bundleId) return element.get();
    return nullptr;
}

DownloadAssistant* GunPageBundleManager::Widget() const {
    return downloadAssistant.Get();
}

// Disable removes these same two handlers, so the two calls belong in pairs.
void GunPageBundleManager::Enable() {
    if (DownloadAssistant* widget = Widget()) {
        widget->cancelDL.Add(*this, &GunPageBundleManager::CancelDownload);
        widget->userDL.Add(*this, &GunPageBundleManager::UserDownload);
    }
}

void GunPageBundleManager::Disable() {
    DownloadAssistant* widget = Widget();
    if (widget != nullptr) {
        widget->cancelDL.Remove(*this, &GunPageBundleManager::CancelDownload);
        widget->userDL.Remove(*this, &GunPageBundleManager::UserDownload);
    }
    // Leaving the page stops automatic downloads only; those the player started go on. No widget
    // is passed, as it is hidden once below.
    for (const auto& [id, element] : gunBundles) element->CheckStatus(false, nullptr);
    if (widget != nullptr) widget->Disable();
}

void GunPageBundleManager::CheckStatus(int gunGroupIndex) {
    // Every gun is deselected first, the chosen one included, so an automatic download of any gun
    // is told to stop before the new selection is handled.
    for (const auto& [id, element] : gunBundles) element->CheckStatus(false, nullptr);
    (*this)[gunGroupIndex].CheckStatus(true, Widget());
}

void GunPageBundleManager::UserDownload(const std::string& bundleId) {
    GunBundleElement* element = Find(bundleId);
    if (element == nullptr) return;
    // Must come before CheckStatus, which picks its branch by this status and starts the player's
    // download only for UserDownloading.
    element->SetStatus(AssetBundleElement::BundleStatus::UserDownloading);
    element->CheckStatus(true, Widget());
}

void GunPageBundleManager::CancelDownload(const std::string& bundleId) {
    if (GunBundleElement* element = Find(bundleId)) element->UserCancel();
}

// Available is the status for which a further selection does nothing, so choosing the gun again
// doesn't load the model twice.
void GunPageBundleManager::OnLoadedAsset(int index, engine::GameObject& created) {
    (*this)[index].SetStatus(AssetBundleElement::BundleStatus::Available);
    if (GunSelecionCameraController* camera = gunSelectionCameraController.Get())
        camera->SetGunTemplate(index, created);
}

// Puts each status on the widget, then acts on two of them: Loaded refreshes the page's buttons,
// and a missing agreement to use the carrier's network opens a question. Other statuses end here.
void GunPageBundleManager::OnComplete(AssetBundleLoader::LoadingStatus status) {
    using Loading = AssetBundleLoader::LoadingStatus;
    if (DownloadAssistant* widget = Widget()) widget->SetStatus(ToString(status));
    if (status == Loading::Loaded) {
        if (GunSelectionController* page = gunController.Get()) page->UpdateButtons();
        return;
    }
    if (status != Loading::NoCelluarAgreement) return;
    const GunSelectionController* page = GunSelectionController::instance.Get();
    const int selected = page != nullptr ? page->selectedGunGroup : 0;
    // The first refusal always asks. Once ask3G is set, the question returns only if the selected
    // gun is in UserDownloading, so automatic downloads don't keep raising the popup.
    if (ask3G && (*this)[selected].status() != AssetBundleElement::BundleStatus::UserDownloading) return;
    ask3G = true;
    const engine::Ref<GunPageBundleManager> self(*this);
    // The gun is captured by value: if group 2 was selected when the popup opened, group 2 is
    // resumed, even if the player has moved on to another.
    PopupHelper::CreateInfoPopup("", "#AgreeFor 3g#", "button_ok", nullptr, [self, selected] {
        // Set before CheckStatus, so the flag is already on when the download is tried again. It
        // is static, so the agreement holds even if the page is gone by the time the player
        // answers.
        isAllowedViaCarrier = true;
        if (GunPageBundleManager* page = self.Get()) (*page)[selected].CheckStatus(true, page->Widget());
    });
}

}  // namespace Vexmo::AssetBundles
