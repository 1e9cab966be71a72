/*
 * Fills one authored popup view from two sources: the layout says how many labels, icons and
 * buttons there are and where they sit, and the request brings the strings, sprites, callbacks and
 * flags. SetupWithSize runs the Fill methods, which pair the two by index and hide what has no
 * partner. The elements stay in the view between fillings, so a step that skips an element has to
 * leave it hidden or in a state that still fits. Enable and Disable bracket the network
 * subscription, and DeclareMethods publishes the tap handlers by name.
 */
#include "game/ui/popups/popup_generic_controller.h"

#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/data/string_label.h"
#include "game/fx/sound_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_pool.h"
#include "game/ui/sprite_manager.h"

namespace {

// All three are local positions. With the side window open the main one moves to x -0.33 and the
// side one stands at 0.77; otherwise FillSideWindow puts them at 0 and 1.
const engine::Vector3 kMainWindowAside{-0.33f, 0, 0};
const engine::Vector3 kSideWindowShown{0.77f, 0.005f, 0};
const engine::Vector3 kSideWindowHidden{1, 0.005f, 0};

using popup_pool::SetShown;

// Gives a borrowed pointer, valid while the array keeps its entry. An index past the end and a
// null entry both come back as null, so callers need one test.
template <class T>
T* Element(const std::vector<std::shared_ptr<T>>& array, size_t i) {
    return i < array.size() ? array[i].get() : nullptr;
}

}  // namespace

// The Add here and the Remove in Disable must name the same object and method, so change them
// together.
void PopupGenericController::Enable() {
    BasicPopupController::Enable();
    Vexmo::Connectivity::Internal::ConnectivityBase::onNetworkStateChangeEvent.Add(
        *this, &PopupGenericController::RefreshVideoButtonState);
}

void PopupGenericController::Disable() {
    Vexmo::Connectivity::Internal::ConnectivityBase::onNetworkStateChangeEvent.Remove(
        *this, &PopupGenericController::RefreshVideoButtonState);
}

void PopupGenericController::SetupWithSize(const PopupData& layout, const std::string& id,
                                           const PopupRequest& request) {
    popupID = id;
    FillLabels(layout, request);
    FillIcons(layout, request);
    // Slots are never cloned, so a layout button without a slot is skipped. The length of
    // btnAction decides which buttons show: with three layout buttons and two actions, button 2 is
    // hidden.
    for (size_t j = 0; j < layout.buttons.size(); ++j) {
        PopupButtonController* slot = j < buttons.size() ? buttons[j].Get() : nullptr;
        if (slot == nullptr) continue;
        if (j < request.btnAction.size()) {
            FillButton(*slot, layout.buttons[j], j, request);
        } else {
            SetShown(slot->button.Get(), false);
        }
    }
    // Hides the slots past the layout: with two layout buttons and four slots, these are 2 and 3.
    for (size_t j = layout.buttons.size(); j < buttons.size(); ++j) {
        if (auto* slot = buttons[j].Get()) SetShown(slot->button.Get(), false);
    }
    FillSideWindow(layout, request);
    // Assigned even when empty, so the close action of an earlier filling does not survive.
    customCloseAction = request.closeAction;
    if (auto* close = closeButton.Get()) close->btnEnabled = true;
}

void PopupGenericController::FillLabels(const PopupData& layout, const PopupRequest& request) {
    // Growing comes first so that the loop also fills the new clones. If nothing can be cloned the
    // pool stays short, which is why the loop runs to labels.size() and not to the layout's count.
    popup_pool::Grow(labels, layout.texts.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        StringIconLabel* label = labels[i].Get();
        if (label == nullptr) continue;
        if (i >= layout.texts.size()) {
            SetShown(label, false);
            continue;
        }
        SetShown(label, true);
        label->SetData(layout.texts[i]);
        // A short array and a null entry count alike as no text, and the label just shown is
        // hidden again.
        if (const std::shared_ptr<StringData> text =
                i < request.popupText.size() ? request.popupText[i] : nullptr) {
            label->ReplaceIconTagInString(text);
        } else {
            SetShown(label, false);
        }
    }
}

void PopupGenericController::FillIcons(const PopupData& layout, const PopupRequest& request) {
    popup_pool::Grow(icons, layout.icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::SpriteRenderer* icon = icons[i].Get();
        if (icon == nullptr) continue;
        if (i >= layout.icons.size()) {
            SetShown(icon, false);
            continue;
        }
        // Visibility goes by index: with three layout icons and two sprites, icon 2 is hidden,
        // though it still receives its layout data below.
        SetShown(icon, i < request.popupIcon.size());
        if (i < request.popupIcon.size()) icon->SetSprite(request.popupIcon[i]);
        SpriteRendererExtensions::SetData(*icon, layout.icons[i]);
    }
}

// Reads several parallel arrays at the same j, and each may be shorter than the others. Each
// therefore has its own fallback: Normal type, active, the layout's text, no sign.
void PopupGenericController::FillButton(PopupButtonController& slot, const ButtonData& data, size_t j,
                                        const PopupRequest& request) {
    Button* button = slot.button.Get();
    if (button == nullptr) return;
    SetShown(button, true);
    // The request chooses the button's type; data.type serves only to pick the background sprite
    // below.
    button->type = j < request.buttonType.size() ? request.buttonType[j] : Button::ButtonType::Normal;
    if (auto* bg = button->bg.Get()) {
        bg->SetSprite(SpriteManager::GetButtonBG(data.type));
        bg->transform().SetLocalScale(data.buttonBG.scale);
        bg->transform().SetLocalPosition(data.buttonBG.position);
    }
    // This only reports the gap; IsButtonActive supplies the value. With buttonActive {false},
    // button 0 is greyed and disabled, while button 1 is logged and stays active.
    if (j >= request.buttonActive.size()) {
        engine::LogError(PopupHelper::GetTag() + "No activity for popup button " + std::to_string(j) +
                         "; it stays active");
    }
    const bool active = request.IsButtonActive(j);
    if (auto* script = button->script.Get()) {
        script->SetGrayscale(!active);
        script->btnEnabled = active;
        script->SetAnimType(data.animationType);
    }
    button->transform().SetLocalPosition(data.buttonPosition);
    if (auto* label = button->btnText.Get()) label->SetData(data.buttonText);
    if (const StringData* text = Element(request.buttonText, j)) {
        button->SetButtonTextData(*text);
    } else {
        button->SetButtonText(data.buttonText.text);
    }
    if (j < request.btnAction.size() && request.btnAction[j]) slot.action = request.btnAction[j];
    SignController* sign = slot.sign.Get();
    // A slot may have no sign, so work meant for every button belongs above this return.
    if (sign == nullptr) return;
    const std::shared_ptr<StringData> signText = j < request.signText.size() ? request.signText[j] : nullptr;
    // The sign needs both the layout's consent and a text from the request; lacking either, it is
    // hidden and its contents are left alone.
    const bool showSign = data.sign.isEnabled && signText != nullptr;
    SetShown(sign, showSign);
    if (!showSign) return;
    if (auto* bg = sign->BG.Get()) SpriteRendererExtensions::SetData(*bg, data.sign.signSprite);
    if (auto* label = sign->text.Get()) {
        label->SetData(data.sign.text);
        label->ReplaceIconTagInString(signText);
    }
}

void PopupGenericController::FillSideWindow(const PopupData& layout, const PopupRequest& request) {
    AdditionalWindowDataController* window = additionalWindowsController.Get();
    engine::GameObject* main = mainWindow.Get();
    // Any one of the three conditions failing leads to the reset at the end, which also undoes an
    // earlier filling that had opened the window.
    if (window != nullptr && layout.additionalWindow.isEnabled && request.iapActive) {
        if (main != nullptr) main->transform().SetLocalPosition(kMainWindowAside);
        window->transform().SetLocalPosition(kSideWindowShown);
        SetShown(window, true);
        if (auto* amount = window->amountTextMesh.Get()) {
            amount->SetData(layout.additionalWindow.amount);
            amount->ReplaceIconTagInString(request.iapAmountText);
        }
        if (auto* price = window->priceTextMesh.Get()) {
            price->SetData(layout.additionalWindow.price);
            price->ReplaceIconTagInString(request.iapPriceText);
        }
        if (auto* icon = window->itemIcon.Get()) {
            icon->SetSprite(request.iapItemSprite);
            SpriteRendererExtensions::SetData(*icon, layout.additionalWindow.sprite);
        }
        // May be empty, which is why ActionAdditional tests it before the call.
        window->action = request.iapBtnAction;
        return;
    }
    // The main window may still stand aside from an earlier filling, so it is moved back even when
    // there is no side window.
    if (main != nullptr) main->transform().SetLocalPosition({0, 0, 0});
    if (window != nullptr) {
        window->transform().SetLocalPosition(kSideWindowHidden);
        SetShown(window, false);
    }
}

void PopupGenericController::ActionAdditional() {
    AdditionalWindowDataController* window = additionalWindowsController.Get();
    if (window != nullptr && window->action) window->action();
}

void PopupGenericController::ClosePopup() {
    SoundManager::PlayVerticalMove();
    CloseByCustomAction();
}

// Enable and Disable register this as their handler, so it cannot be removed without changing
// both.
void PopupGenericController::RefreshVideoButtonState(bool /*connected*/) {}

void PopupGenericController::UpdateTimer(int /*gunNo*/, float /*timeLeft*/) {}

// The base class adds its entries first. The strings are separate from the C++ names, so renaming
// a method does not change the name it is published under.
void PopupGenericController::DeclareMethods(engine::MethodTable& table) const {
    SlotPopupController::DeclareMethods(table);
    table.Add("ActionAdditional", &PopupGenericController::ActionAdditional);
    table.Add("ClosePopup", &PopupGenericController::ClosePopup);
    table.Add("ClosePopupInGame", &PopupGenericController::ClosePopupInGame);
}
