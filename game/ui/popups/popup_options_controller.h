#pragma once
// The options popup's games-service sign-in button: its "Log In" or
// "Log Out" text and the sign-in or sign-out it starts.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/string_label.h"

class PopupOptionsController final : public engine::Component {
public:                           // engine callbacks
    void OnActivated() override;  // shows the Android block, then Enable
    void OnDeactivated() override { Disable(); }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the view's switches
    void Enable() { UpdateText(); }
    void Disable() { OnClose(); }
    void UpdateText();
    void OnClose() {}  // the main menu's leaderboard button is not built here

public:                   // sign-in
    void GoogleAction();  // GoogleActionInvoke after 0.5 s
    void GoogleActionInvoke();
    void LogOutAction();
    void SuccessAuthentication();
    void EndAuthenticatioFailed();

public:  // set up with the scene object
    engine::Ref<engine::GameObject> AndroidBlock;
    engine::Ref<engine::GameObject> iOSBlock;  // not touched
    engine::Ref<StringLabel> googleText;

private:
    void Unsubscribe();
};
