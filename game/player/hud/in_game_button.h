#pragma once
// The in-game variant of the menu button: no click-lock bypass, the bound
// method runs at once, and a press keeps the button disabled until Reset,
// which re-enables only a button that was pressed.

#include <string>

#include "game/ui/widgets/basic_button.h"

class InGameButton final : public BasicButton {
public:
    [[nodiscard]] bool CanClick() override;
    void Pressed() override;
    void Reset() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    [[nodiscard]] std::string ToString() const override;

    bool canResetState = false;  // pressed since the last reset
};
