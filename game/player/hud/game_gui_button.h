#pragma once
// The HUD's plain button and its press-and-hold variant. A button does not
// know what it controls: it raises the event list bound to it in the scene,
// and the gamepad key bound to it presses it too. A button unlocked for the
// tutorial answers while in-game control is off.

#include "engine/core/ref.h"
#include "engine/core/scene_event_list.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/player/input/game_input_key.h"
#include "game/ui/widgets/abstract_button.h"

class GameGUIButton : public AbstractButton, public IReset {
public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // IClickable
    void OnClick(engine::Vector2 touchPos) override;
    void OnTouchDrag(engine::Vector2 /*pos*/) override {}
    void OnRelease(engine::Vector2 /*touchPos*/) override {}

public:
    void ResetToDefault() override;  // locks it again for the tutorial
    [[nodiscard]] virtual bool CanClick() const;
    // A squash of the button, then the bound method.
    engine::Routine ScaleButton();

public:  // scene data
    engine::SceneEventList actionToRun;
    engine::Ref<engine::Component> control;
    std::string methodToCall;
    bool isButton = false;
    engine::Vector3 scale = engine::Vector3::one();
    GameInputKey gamePadKey{};

protected:
    virtual void CheckGamePadKey();
};

// Press to start a move, release to stop it; a release always arrives.
class GameMoveButton final : public GameGUIButton {
public:
    void OnClick(engine::Vector2 touchPos) override;
    void OnRelease(engine::Vector2 touchPos) override;
    [[nodiscard]] bool CanClick() const override;

    std::string releaseMethodName = "OnRelease";
    engine::SceneEventList releaseAction;

protected:
    void CheckGamePadKey() override {}  // move buttons have no key shortcut
};
