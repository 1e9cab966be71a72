#pragma once
// The in-game variant of the menu button. So far only what the HUD elements
// switch: the enabled and tutorial-unlock flags it inherits.

#include "game/ui/widgets/basic_button.h"

class InGameButton final : public BasicButton {
public:
    bool canResetState = false;
};
