#pragma once
// The way to the gamepad's options: in a mission the in-game form over the
// pause, elsewhere the menu's form, which leads back to the options.
//
// Called by name: "SwitchState", by the options popup's gamepad button.

#include "engine/core/component.h"

class GamePadWindow final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void SwitchState();
};
