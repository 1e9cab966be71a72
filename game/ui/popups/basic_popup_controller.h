#pragma once
// The base of every popup view, its button slots, the button used inside
// popups and the relay of a popup object's activation to its view.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/sign_controller.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"

// One button slot of a popup view.
class PopupButtonController final : public engine::Component {
public:  // set up with the scene object, and the slot's action
    engine::Ref<Button> button;
    engine::Ref<SignController> sign;
    PopupButtonAction action;
};

class BasicPopupController : public engine::Component {
public:
    using PopupButtonAction = ::PopupButtonAction;

public:  // engine callbacks
    void OnQuit() override { isShuttingDown = true; }
    void OnRemoved() override;  // leaves the popup cache

public:  // the view
    virtual void Enable() {}
    virtual void Disable() {}
    // Nothing while a popup animation runs; else the custom close action
    // (then forgotten) or the manager's plain close.
    void RunCustomCloseAction();
    // The last active slot's button (active slots sit at the front), or none.
    [[nodiscard]] IFlowItem* SelectMainBtn() const;

protected:                                  // the views' shared button and close steps
    void RunSlotAction(size_t slot) const;  // the slot's action, when it has one
    void CloseByCustomAction();             // the custom close action, else the manager's plain close

public:  // set up with the scene object, and state
    engine::Ref<AnimationHelper> animationHelper;
    std::function<void()> customCloseAction;
    std::string popupID;
    bool isShuttingDown = false;
    std::vector<engine::Ref<PopupButtonController>> buttons;
    std::vector<engine::Ref<Button>> popupButtons;
};

// A view whose controls run its button slots' actions by name: "DoAction1"
// to "DoAction3" run slots 0 to 2.
class SlotPopupController : public BasicPopupController {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // what the view's controls call
    void DoAction1() { RunSlotAction(0); }
    void DoAction2() { RunSlotAction(1); }
    void DoAction3() { RunSlotAction(2); }
};

// A button inside a popup: gated by the popup animation counter, not the menu's.
class PopupButton final : public BasicButton {
public:
    [[nodiscard]] bool CanClick() override;
    [[nodiscard]] bool IsInteractable() override { return btnEnabled; }
    [[nodiscard]] std::string ToString() const override;
};

// Tells its view when the popup object is shown and hidden.
class PopupState final : public engine::Component {
public:
    void OnActivated() override;
    void OnDeactivated() override;

    engine::Ref<BasicPopupController> popup;
};
