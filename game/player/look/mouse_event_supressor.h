#pragma once
// Keeps pointer events away from scene objects, so that touches reach the HUD
// only through the mission's touch routers. It survives scene changes.
//
// The engine sends no pointer messages of its own to scene colliders (no
// enter, exit, press or release; its pointer input serves the UI's
// selectables only, engine/ui/pointer_input.h), so there is nothing to mark
// handled or to empty: the component only keeps itself alive across scenes,
// where a dispatcher of such messages would be told each frame.

#include "engine/core/component.h"

class MouseEventSupressor final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
};
