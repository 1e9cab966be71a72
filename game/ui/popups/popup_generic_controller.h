#pragma once
// The view every generic popup request fills. One authored view serves all
// layouts: label and icon pools that grow by cloning their first element, a
// fixed set of button slots with badges, a close button and a side window
// offering a purchase pack. Whatever the layout or the request does not use
// is hidden.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/string_icon_label.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_request.h"

class PopupButton;

// The side purchase window of a generic popup.
class AdditionalWindowDataController final : public engine::Component {
public:  // set up with the scene object, and the window's action
    engine::Ref<StringIconLabel> amountTextMesh;
    engine::Ref<StringIconLabel> priceTextMesh;
    engine::Ref<engine::SpriteRenderer> itemIcon;
    bool isEnabled = false;                 // not read
    engine::Ref<BasicButton> buttonScript;  // not read
    PopupButtonAction action;
};

class PopupGenericController : public SlotPopupController {
public:                      // BasicPopupController
    void Enable() override;  // also follows the network state
    void Disable() override;

public:  // filling
    // Lays the pools and slots out from the layout copy and puts the request's
    // texts, sprites, actions and flags into them. The request was checked.
    virtual void SetupWithSize(const PopupData& layout, const std::string& id, const PopupRequest& request);

public:  // what the view's controls call
    void ActionAdditional();
    void ClosePopup();
    void ClosePopupInGame() { ClosePopup(); }
    void RefreshVideoButtonState(bool connected);  // changes nothing
    // The timed-import popup feeds it the time left; it shows nothing.
    void UpdateTimer(int gunNo, float timeLeft);
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set up with the scene object
    engine::Ref<engine::GameObject> mainWindow;
    std::vector<engine::Ref<StringIconLabel>> labels;        // at least one, to clone
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;  // at least one, to clone
    engine::Ref<AdditionalWindowDataController> additionalWindowsController;
    engine::Ref<StringIconLabel> timerLabel;  // not read
    engine::Ref<PopupButton> closeButton;
    std::vector<int> internetBaseButtons;  // not read

private:
    void FillLabels(const PopupData& layout, const PopupRequest& request);
    void FillIcons(const PopupData& layout, const PopupRequest& request);
    void FillButton(PopupButtonController& slot, const ButtonData& data, size_t j,
                    const PopupRequest& request);
    void FillSideWindow(const PopupData& layout, const PopupRequest& request);
};
