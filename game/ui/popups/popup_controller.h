#pragma once
// The view of the fixed popups with their own authored look (pause,
// level-up, options): labels, the authored buttons and their actions.

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/string_label.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_request.h"

class PopupController : public BasicPopupController {
public:  // filling
    // A null text hides its label; labels beyond the texts keep their state.
    // A close action, when given, replaces the earlier one.
    void Setup(const std::vector<StringPointer>& popupsTexts, const std::vector<StringPointer>& buttonTexts,
               std::vector<std::function<void()>> actions, std::function<void()> closeAction);
    // Activates or deactivates each button that has an entry.
    void SetButtonStatus(const std::vector<bool>& status);

public:  // what the view's controls call
    void DoAction1() { RunAction(0); }
    void DoAction2() { RunAction(1); }
    void DoAction3() { RunAction(2); }
    void ClosePopup();
    void ClosePopupInGame() { ClosePopup(); }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set up with the scene object, and state
    std::vector<engine::Ref<StringLabel>> labels;
    std::vector<std::function<void()>> buttonActions;

private:
    void RunAction(size_t index) const;
};
