#pragma once
// A special offer's buy button, as far as the offer popup needs it: whether
// it acts as a shop item or inside the popup.

#include "engine/core/component.h"

class SpecialOfferButton final : public engine::Component {
public:
    enum class ButtonMechanic { Shop = 0, Popup = 1 };

    void SetButtonMechanic(ButtonMechanic value) noexcept { mechanic = value; }

    ButtonMechanic mechanic = ButtonMechanic::Shop;
};
