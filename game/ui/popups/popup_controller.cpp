/*
 * Fills a popup's authored labels and buttons and runs the actions handed over with them. Setup
 * keeps the actions in buttonActions, apart from the base's button slots, and DoAction1 to
 * DoAction3 reach them by index through RunAction. Closing plays a sound and then takes the base's
 * close step.
 */
#include "game/ui/popups/popup_controller.h"

#include <utility>

#include "game/fx/sound_manager.h"
#include "game/ui/popup_helper.h"

void PopupController::Setup(const std::vector<StringPointer>& popupsTexts,
                            const std::vector<StringPointer>& buttonTexts,
                            std::vector<std::function<void()>> actions, std::function<void()> closeAction) {
    for (size_t i = 0; i < popupsTexts.size() && i < labels.size(); ++i) {
        StringLabel* label = labels[i].Get();
        if (label == nullptr) continue;
        label->gameObject().SetActive(popupsTexts[i] != nullptr);
        if (popupsTexts[i] != nullptr) label->UpdateTextAndSize(*popupsTexts[i]);
    }
    // Buttons beyond the given texts, and those with a null text, keep their caption; unlike
    // labels, none is hidden here.
    for (size_t i = 0; i < buttonTexts.size() && i < popupButtons.size(); ++i) {
        Button* button = popupButtons[i].Get();
        if (button != nullptr && buttonTexts[i] != nullptr) button->SetButtonTextData(*buttonTexts[i]);
    }
    // The whole list is replaced, so an index past the new list's end does nothing in RunAction,
    // even if an earlier Setup had filled it.
    buttonActions = std::move(actions);
    if (closeAction) customCloseAction = std::move(closeAction);
}

void PopupController::SetButtonStatus(const std::vector<bool>& status) {
    // With status {true, false} and three buttons, the first is activated, the second deactivated
    // and the third left as it is.
    for (size_t i = 0; i < status.size() && i < popupButtons.size(); ++i) {
        Button* button = popupButtons[i].Get();
        if (button == nullptr) continue;
        if (status[i]) {
            button->Activate();
        } else {
            button->Deactivate();
        }
    }
}

void PopupController::ClosePopup() {
    SoundManager::PlayVerticalMove();
    CloseByCustomAction();
}

void PopupController::RunAction(size_t index) const {
    if (index < buttonActions.size() && buttonActions[index]) buttonActions[index]();
}

void PopupController::DeclareMethods(engine::MethodTable& table) const {
    BasicPopupController::DeclareMethods(table);
    table.Add("DoAction1", &PopupController::DoAction1);
    table.Add("DoAction2", &PopupController::DoAction2);
    table.Add("DoAction3", &PopupController::DoAction3);
    table.Add("ClosePopup", &PopupController::ClosePopup);
    table.Add("ClosePopupInGame", &PopupController::ClosePopupInGame);
}
