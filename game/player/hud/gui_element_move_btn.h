#pragma once
// The HUD's move element. So far only the test the sideways movement makes
// before it takes the gamepad's move axis.

#include "engine/core/component.h"

class GUIElementMoveBtn final : public engine::Component {
public:
    // False while the HUD keeps the element dimmed.
    [[nodiscard]] bool CanChangeState() const noexcept { return canChangeState; }

    bool canChangeState = true;
};
