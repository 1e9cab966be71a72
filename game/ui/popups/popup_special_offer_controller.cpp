/*
 * Fills an offer's view from its layout and entries, then keeps one label in step with the offer's
 * countdown. SetupWithSize places the view, runs the Fill methods and sets up the gun preview.
 * Enable subscribes while the offer is active; UpdateOfferTimer then rewrites the time label until
 * OnOfferEnd stops the ticks and ShowExpired writes the last text. FillTexts writes that same
 * label, so whichever runs later decides what it reads.
 */
#include "game/ui/popups/popup_special_offer_controller.h"

#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ad_manager.h"
#include "game/core/global_helper.h"
#include "game/data/string_label.h"
#include "game/data/text_mesh_extensions.h"
#include "game/economy/special_offer_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/menus/special_offer_cam.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_pool.h"

using popup_pool::SetShown;
using Vexmo::Connectivity::Internal::ConnectivityBase;

namespace {
// Local position for the popup form; the shop card uses shopPos instead.
const engine::Vector3 kPopupPosition{0, 0, -0.7f};
}  // namespace

// ---- gun preview ----

void PopupGunOfferCamera::LateFrameUpdate() {
    // Only z is taken over. With the camera at (1, 2, 0) and the holder at z -0.7, the camera goes
    // to (1, 2, -0.7). Both are local values, so the depths agree in the scene only if the
    // parents' do.
    const engine::Transform* target = holder.Get();
    if (target == nullptr) return;
    engine::Vector3 position = transform().localPosition();
    position.z = target->localPosition().z;
    transform().SetLocalPosition(position);
}

void PopupGunOfferCamera::SetupGun(int gunID) {
    // The preview object is activated even when there is no offer camera to show the gun.
    gameObject().SetActive(true);
    if (SpecialOfferCam* cam = SpecialOfferCam::instance.Get()) cam->ShowOfferGun(gunID);
}

// ---- activation ----

void PopupSpecialOfferController::Enable() {
    if (auto* camera = gunOfferCamera.Get()) camera->gameObject().SetActive(true);
    // A status other than these two adds no offer handlers and leaves the time label as it is.
    if (SpecialOfferManager::offerStatus == SpecialOfferManager::OfferStatus::Active) {
        SpecialOfferManager::updateTimer.Add(*this, &PopupSpecialOfferController::UpdateOfferTimer);
        SpecialOfferManager::onComplete.Add(*this, &PopupSpecialOfferController::OnOfferEnd);
        // Comes after both Adds, so that a tick or an end raised by the reset would reach this
        // view.
        SpecialOfferManager::ResetTimer();
    } else if (SpecialOfferManager::offerStatus == SpecialOfferManager::OfferStatus::ExtendedActive) {
        ShowExpired();
    }
    // Followed whatever the offer's status, since the video buttons depend on the network and not
    // on the countdown.
    ConnectivityBase::onNetworkStateChangeEvent.Add(*this,
                                                    &PopupSpecialOfferController::RefreshVideoButtonState);
}

void PopupSpecialOfferController::Disable() {
    if (auto* camera = gunOfferCamera.Get()) camera->gameObject().SetActive(false);
    // These run whichever branch Enable took, and again after OnOfferEnd has dropped the timer, so
    // a handler may already be gone here.
    SpecialOfferManager::updateTimer.Remove(*this, &PopupSpecialOfferController::UpdateOfferTimer);
    SpecialOfferManager::onComplete.Remove(*this, &PopupSpecialOfferController::OnOfferEnd);
    ConnectivityBase::onNetworkStateChangeEvent.Remove(*this,
                                                       &PopupSpecialOfferController::RefreshVideoButtonState);
}

// ---- filling ----

void PopupSpecialOfferController::SetupWithSize(const SpecialOfferPopupData& layout, const std::string& id,
                                                bool isShopPopup, const Entries& entries) {
    SpecialOfferCam* cam = SpecialOfferCam::instance.Get();
    // Each branch sets both the position and the hideable objects, so one view can change between
    // shop card and popup from one filling to the next.
    if (isShopPopup) {
        if (cam != nullptr) cam->SetShop();
        if (holder) holder->SetActive(true);
        transform().SetLocalPosition(shopPos);
        if (shopHideableObjects) shopHideableObjects->SetActive(false);
    } else {
        if (cam != nullptr) cam->SetPopup();
        transform().SetLocalPosition(kPopupPosition);
        if (shopHideableObjects) shopHideableObjects->SetActive(true);
    }
    // Meshes are not cloned: a layout with four meshes on a view with three fills the first three,
    // and a view with spare ones hides them.
    for (size_t i = 0; i < meshes.size(); ++i) {
        engine::MeshRenderer* mesh = meshes[i].Get();
        if (mesh == nullptr) continue;
        if (i < layout.meshes.size()) {
            layout.meshes[i].SetMesh(*mesh);
        } else {
            SetShown(mesh, false);
        }
    }
    popupID = id;
    FillTexts(layout, entries);
    FillIcons(layout, entries);
    FillButtons(layout, entries);
    // Without a gun only the plane is hidden; the camera component is left as it was.
    if (entries.previewGun == -1) {
        if (gunRTPlane) gunRTPlane->SetActive(false);
    } else {
        if (gunRTPlane) gunRTPlane->SetActive(true);
        if (auto* camera = gunOfferCamera.Get()) {
            camera->SetEnabled(true);
            camera->SetupGun(entries.previewGun);
        }
    }
    customCloseAction = entries.closeAction;
}

void PopupSpecialOfferController::FillTexts(const SpecialOfferPopupData& layout, const Entries& entries) {
    // Clones are added before the loop so that they are filled in the same pass. A pool that is
    // already longer than the layout keeps its extra labels, hidden.
    popup_pool::Grow(texts, layout.texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        StringIconLabel* label = texts[i].Get();
        if (label == nullptr) continue;
        const bool inLayout = i < layout.texts.size();
        SetShown(label, inLayout);
        if (!inLayout) continue;
        TextMeshExtensions::SetData(label->GetComponent<engine::TextMesh>(), layout.texts[i]);
        const StringPointer text = i < entries.popupTexts.size() ? entries.popupTexts[i] : nullptr;
        // A missing text hides the label, and this holds for the time label too: the entries need
        // a text at index 2 for it to be left showing here.
        if (text != nullptr) {
            label->ReplaceIconTagInString(text);
        } else {
            SetShown(label, false);
        }
    }
}

void PopupSpecialOfferController::FillIcons(const SpecialOfferPopupData& layout, const Entries& entries) {
    popup_pool::Grow(icons, layout.icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::SpriteRenderer* icon = icons[i].Get();
        if (icon == nullptr) continue;
        const bool inLayout = i < layout.icons.size();
        // An icon needs both a layout entry and a place in popupIcons. With three layout icons and
        // two sprites, icon 2 gets its layout data but stays hidden.
        SetShown(icon, inLayout && i < entries.popupIcons.size());
        if (!inLayout) continue;
        // A null entry keeps the sprite the icon already has, which for a new clone is the one
        // copied from the first icon.
        if (i < entries.popupIcons.size() && entries.popupIcons[i] != nullptr)
            icon->SetSprite(entries.popupIcons[i]);
        SpriteRendererExtensions::SetData(*icon, layout.icons[i]);
    }
}

void PopupSpecialOfferController::FillButtons(const SpecialOfferPopupData& layout, const Entries& entries) {
    // Running over the slots, not the layout, hides the spare slots in the same pass; a layout
    // button beyond the last slot is not shown.
    for (size_t j = 0; j < buttons.size(); ++j) {
        PopupButtonController* slot = buttons[j].Get();
        Button* button = slot != nullptr ? slot->button.Get() : nullptr;
        if (button == nullptr) continue;
        const bool shown = j < layout.buttons.size() && j < entries.buttonActions.size();
        SetShown(button, shown);
        if (!shown) continue;
        const ButtonData& data = layout.buttons[j];
        // The type comes from the layout here, and RefreshVideoButtonState later uses it to find
        // the video buttons.
        button->type = data.type;
        // Only an explicit false disables the button: with buttonActive {false}, button 0 is off
        // and button 1 is on.
        const bool active = j >= entries.buttonActive.size() || entries.buttonActive[j];
        if (auto* script = button->script.Get()) {
            script->SetGrayscale(!active);
            script->btnEnabled = active;
        }
        if (auto* bg = button->bg.Get()) {
            bg->transform().SetLocalScale(data.buttonBG.scale);
            bg->transform().SetLocalPosition(data.buttonBG.position);
        }
        button->transform().SetLocalPosition(data.buttonPosition);
        if (auto* label = button->btnText.Get())
            TextMeshExtensions::SetData(label->GetComponent<engine::TextMesh>(), data.buttonText);
        // Without a text in the entries the layout's own text is used, so the button does not keep
        // the wording of an earlier filling.
        if (j < entries.buttonTexts.size() && entries.buttonTexts[j] != nullptr) {
            button->SetButtonTextData(*entries.buttonTexts[j]);
        } else {
            button->SetButtonText(data.buttonText.text);
        }
        if (entries.buttonActions[j]) slot->action = entries.buttonActions[j];
    }
}

// ---- the offer and the network ----

void PopupSpecialOfferController::RefreshVideoButtonState(bool connected) {
    // The ad manager is asked only while connected. No connection, no manager and no loaded video
    // all end as not ready.
    const AdManager* adverts = connected ? AdManager::Instance() : nullptr;
    const bool ready = adverts != nullptr && adverts->IsRewardedVideoReady();
    for (const auto& slot : buttons) {
        Button* button = slot ? slot->button.Get() : nullptr;
        // Other types keep the state FillButtons gave them.
        if (button == nullptr || button->type != Button::ButtonType::Video) continue;
        if (auto* script = button->script.Get()) script->ChangeState(ready);
    }
}

void PopupSpecialOfferController::OnOfferEnd() {
    // Ticks stop first, so a late one cannot write a time over the expired text. The other two
    // subscriptions stay until Disable.
    SpecialOfferManager::updateTimer.Remove(*this, &PopupSpecialOfferController::UpdateOfferTimer);
    // Only the first slot is deactivated; the rest of the view stays usable, and an empty list or
    // an unset slot is passed over.
    if (!buttons.empty() && buttons[0] && buttons[0]->button) buttons[0]->button->DeactivateWithAnim();
    ShowExpired();
}

void PopupSpecialOfferController::UpdateOfferTimer(float secondsLeft) {
    // A view with fewer than three labels has no index 2 and simply shows no time.
    if (kTimeLabel < texts.size() && texts[kTimeLabel])
        texts[kTimeLabel]->ReplaceIconTagInString(GlobalHelper::FormatTime(secondsLeft));
}

// Reached from Enable when the offer is already in its extended state, and from OnOfferEnd when it
// runs out while the view is open.
void PopupSpecialOfferController::ShowExpired() {
    if (kTimeLabel < texts.size() && texts[kTimeLabel])
        texts[kTimeLabel]->RefreshWithParams("special_offer_expired", {});
}

void PopupSpecialOfferController::ClosePopup() {
    CloseByCustomAction();
}

void PopupSpecialOfferController::DeclareMethods(engine::MethodTable& table) const {
    SlotPopupController::DeclareMethods(table);
    // Both names lead to the same close, since ClosePopupInGame forwards to ClosePopup.
    table.Add("ClosePopup", &PopupSpecialOfferController::ClosePopup);
    table.Add("ClosePopupInGame", &PopupSpecialOfferController::ClosePopupInGame);
}
