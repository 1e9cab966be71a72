/*
 * Ties popup views to the popup manager. A view runs its slots' actions, closes through its own
 * close action or PopupHelper::ClosePopup, and erases its id from the manager's cache when
 * removed. PopupHelper's animation counter holds back both RunCustomCloseAction and clicks on a
 * PopupButton.
 */
#include "game/ui/popups/basic_popup_controller.h"

#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/ui/popup_helper.h"

void SlotPopupController::DeclareMethods(engine::MethodTable& table) const {
    BasicPopupController::DeclareMethods(table);
    table.Add("DoAction1", &SlotPopupController::DoAction1);
    table.Add("DoAction2", &SlotPopupController::DoAction2);
    table.Add("DoAction3", &SlotPopupController::DoAction3);
}

void BasicPopupController::OnRemoved() {
    // Once OnQuit has run, the manager is not even looked up.
    if (isShuttingDown) return;
    if (PopupHelper* manager = PopupHelper::_instance.Get()) manager->popups.erase(popupID);
}

void BasicPopupController::RunCustomCloseAction() {
    if (PopupHelper::popupAnimationCounter() > 0) return;
    if (!customCloseAction) {
        PopupHelper::ClosePopup();
        return;
    }
    // Cleared before it runs: the action may open the next popup on this view.
    const std::function<void()> action = std::move(customCloseAction);
    // A moved-from std::function is in an unspecified state; without this null the next close
    // might not fall back to PopupHelper::ClosePopup.
    customCloseAction = nullptr;
    action();
}

void BasicPopupController::RunSlotAction(size_t slot) const {
    const PopupButtonController* controller = slot < buttons.size() ? buttons[slot].Get() : nullptr;
    if (controller != nullptr && controller->action) controller->action();
}

void BasicPopupController::CloseByCustomAction() {
    if (customCloseAction) {
        customCloseAction();
    } else {
        PopupHelper::ClosePopup();
    }
}

IFlowItem* BasicPopupController::SelectMainBtn() const {
    size_t active = 0;
    for (const auto& slot : buttons) {
        const PopupButtonController* controller = slot.Get();
        const Button* button = controller != nullptr ? controller->button.Get() : nullptr;
        if (button != nullptr && button->isActiveAndEnabled()) ++active;
    }
    if (active == 0) return nullptr;
    // The count doubles as a position: with slots 0 and 1 of three active, active is 2 and
    // buttons[1] is chosen. With 0 and 2 active it would pick the inactive slot 1, so slots must
    // be filled from the front.
    const PopupButtonController* main = buttons[active - 1].Get();
    Button* button = main != nullptr ? main->button.Get() : nullptr;
    return button != nullptr ? button->script.Get() : nullptr;
}

bool PopupButton::CanClick() {
    // An enabled button still refuses during a popup animation, with input off, or in the frame
    // held by lastButtonFrame, so IsInteractable can be true while this is false.
    return btnEnabled && PopupHelper::popupAnimationCounter() < 1 && Global::inputEnabled &&
           Global::lastButtonFrame != engine::Time::frameCount();
}

std::string PopupButton::ToString() const {
    return "[POPUP BUTTON] " + TransformExtensions::GetFullPath(transform());
}

void PopupState::OnActivated() {
    if (auto* view = popup.Get()) view->Enable();
}

void PopupState::OnDeactivated() {
    if (auto* view = popup.Get()) view->Disable();
}
