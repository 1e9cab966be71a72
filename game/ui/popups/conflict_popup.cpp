/*
 * Fills the view's labels and button slots from parallel lists and gives its controls close
 * methods they can call by name. Setup stores each action in its slot, where the inherited
 * DoAction methods find it later. Closing goes through the base's CloseByCustomAction.
 */
#include "game/ui/popups/conflict_popup.h"

#include "game/data/string_label.h"
#include "game/ui/popup_helper.h"

void ConflictPopup::Setup(const std::vector<PopupButtonAction>& buttonActions,
                          const std::vector<std::string>& popupsTexts,
                          const std::vector<StringPointer>& buttonTexts) {
    for (size_t i = 0; i < labels.size(); ++i) {
        StringIconLabel* label = labels[i].Get();
        if (label == nullptr) continue;
        const bool shown = i < popupsTexts.size() && !popupsTexts[i].empty();
        label->gameObject().SetActive(shown);
        if (shown) label->ReplaceIconTagInString(popupsTexts[i]);
    }
    for (size_t j = 0; j < buttons.size(); ++j) {
        PopupButtonController* slot = buttons[j].Get();
        Button* button = slot != nullptr ? slot->button.Get() : nullptr;
        if (button == nullptr) continue;
        // A button needs an entry in both lists: with two texts and one action, only slot 0 is
        // shown.
        const bool shown = j < buttonTexts.size() && j < buttonActions.size();
        button->gameObject().SetActive(shown);
        if (!shown) continue;
        if (auto* script = button->script.Get()) script->btnEnabled = true;
        // A null text keeps the caption the button already has; the button itself stays shown.
        if (auto* label = button->btnText.Get(); label != nullptr && buttonTexts[j] != nullptr)
            label->UpdateTextAndSize(*buttonTexts[j]);
        // An empty action does not overwrite the one the slot holds.
        if (buttonActions[j]) slot->action = buttonActions[j];
    }
}

void ConflictPopup::ClosePopup() {
    CloseByCustomAction();
}

void ConflictPopup::DeclareMethods(engine::MethodTable& table) const {
    SlotPopupController::DeclareMethods(table);
    table.Add("ClosePopup", &ConflictPopup::ClosePopup);
    table.Add("ClosePopupInGame", &ConflictPopup::ClosePopupInGame);
}
