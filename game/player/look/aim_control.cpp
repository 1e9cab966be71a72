/*
 * Places the marker at its start point plus an offset read from two axes in each frame. The axis
 * names come from the options' configuration event, and until SetControls has run once the marker
 * stays put.
 */
#include "game/player/look/aim_control.h"

#include "engine/core/transform.h"
#include "engine/sdk/dorvik_input.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/options.h"

void AimControl::OnConstruct() {
    basePos = transform().position();
    Options::onSetConfigurations.Add(*this, &AimControl::SetControls);
}

void AimControl::OnRemoved() {
    Options::onSetConfigurations.Remove(*this, &AimControl::SetControls);
}

void AimControl::FrameUpdate() {
    if (InputRebindWindow::isEnabled || !initialized) return;
    // The offset is taken from basePos and never accumulates, so a centred stick brings the marker
    // home: from x = 2, an axis at -0.5 gives 1.8. The depth is set to 0, whatever basePos.z
    // holds.
    transform().SetPosition({basePos.x + kReach * engine::DorvikInput::GetAxisRaw(x),
                             basePos.y + kReach * engine::DorvikInput::GetAxisRaw(y), 0});
}

void AimControl::SetControls() {
    const InputConfiguration& configuration = Options::inputKeys.configuration;
    x = InputAxisName(configuration.GetInputAxis(xInput));
    y = InputAxisName(configuration.GetInputAxis(yInput));
    initialized = true;
}
