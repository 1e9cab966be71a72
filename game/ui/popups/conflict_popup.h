#pragma once
// The save-conflict popup: the local and the cloud save side by side, with
// one button to keep each.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/string_icon_label.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_request.h"

class ConflictPopup final : public SlotPopupController {
public:  // filling
    // An empty text hides its label; labels and slots beyond what is given are hidden.
    virtual void Setup(const std::vector<PopupButtonAction>& buttonActions,
                       const std::vector<std::string>& popupsTexts,
                       const std::vector<StringPointer>& buttonTexts);

public:  // what the view's controls call
    void ClosePopup();
    void ClosePopupInGame() { ClosePopup(); }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set up with the scene object
    engine::Ref<engine::GameObject> mainWindow;
    std::vector<engine::Ref<StringIconLabel>> labels;
};
