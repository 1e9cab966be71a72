#pragma once
// An on/off switch for music, for sound effects or for the games-service
// sign-in question ("dontAskMe1"). It reads its flag each time it is shown
// and writes it when pressed. Only the input switch gates it: the animation
// counters and the one-press-per-frame lock of buttons play no part.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/widgets/abstract_button.h"

class StringLabel;

class SwitchButton final : public AbstractButton, public AuthoredFlowItem {
public:
    enum class SwitchButtonType { Music = 0, Sound = 1, Dontsask = 2 };

public:                           // engine callbacks
    void OnActivated() override;  // joins gamepad focus, reads the flag, shows it
    void OnDeactivated() override;

public:  // touch and click
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 /*position*/) override {}
    void OnRelease(engine::Vector2 /*position*/) override {}
    [[nodiscard]] bool CanClick() const;
    void Pressed();
    void StartFlash() {}
    void StopFlash() {}

public:  // gamepad focus
    void Select() override {}
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override { return true; }
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 /*direction*/) override {}
    [[nodiscard]] std::string ToString() const override;

public:                               // authored, and state
    engine::Vector3 leftPosition{};   // the pointer's local position when off
    engine::Vector3 rightPosition{};  // and when on
    SwitchButtonType type = SwitchButtonType::Music;
    bool isOn = false;
    engine::Ref<engine::Transform> pointer;
    engine::Ref<StringLabel> text;
    engine::Ref<engine::SpriteRenderer> switchSprite;
    std::shared_ptr<engine::Sprite> spriteOn;
    std::shared_ptr<engine::Sprite> spriteOff;
    engine::Vector3 selectionOffset{};

private:
    void ShowState();
};
