#pragma once
// The buy button of a special-offer view. Inside the popup it presses on the
// tap like any popup button. On a shop card it rides a card strip: the tap
// and the drag go to the strip, and only a release soon after the tap (a tap,
// not a drag) presses it. It waits for the popup animation counter only, not
// for the menu's slides, so a card in a sliding shop page still answers.

#include <string>

#include "engine/core/ref.h"
#include "game/ui/widgets/basic_button.h"

class Roller;

class SpecialOfferButton final : public BasicButton {
public:
    enum class ButtonMechanic { Shop = 0, Popup = 1 };

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 position) override;
    void OnRelease(engine::Vector2 position) override;

public:  // click and focus
    [[nodiscard]] bool CanClick() override;
    [[nodiscard]] bool IsInteractable() override { return btnEnabled; }
    [[nodiscard]] std::string ToString() const override;

public:  // commands
    void SetButtonMechanic(ButtonMechanic value) noexcept { buttonMechanic = value; }
    void SetRoller(Roller* value);

public:  // set up by the view or the shop strip
    ButtonMechanic buttonMechanic = ButtonMechanic::Popup;
    engine::Ref<Roller> roller;  // none: not on a strip

public:                                           // tuning, scaled game seconds
    static constexpr float kTapSeconds = 0.2f;    // a release sooner than this after the tap presses
    static constexpr float kReArmSeconds = 0.8f;  // a refused tap re-arms the button after this
};
