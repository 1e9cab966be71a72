#pragma once
// The HUD's weapon buttons: each allows a restore only in the weapon states
// (and, for shoot and zoom, only while the player stands still) in which the
// control makes sense. The sideways-move controller also asks the move
// button before it applies the gamepad's move axis.

#include "engine/core/ref.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"

// Usable while the weapon is idle and unzoomed, or busy reloading or bolting.
class GUIElementMoveBtn final : public GUIElementBtn {
public:
    [[nodiscard]] bool CanChangeState() const override;

    // A hold of its own on top of the HUD's: false refuses every change.
    bool canChangeState = true;
};

class GUIElementReloadBtn final : public GUIElementBtn {
public:
    [[nodiscard]] bool CanChangeState() const override;
};

class GUIElementShootBtn final : public GUIElementBtn {
public:
    [[nodiscard]] bool CanChangeState() const override;
};

class GUIElementZoomBtn final : public GUIElementBtn {
public:
    [[nodiscard]] bool CanChangeState() const override;
    // Not enabled while the queued-zoom highlight shows.
    [[nodiscard]] bool IsEnabled() const override;
    void Activate();
    void Deactivate();

public:                                                  // scene data
    engine::Ref<AlphaPulseSpriteRenderer> itemActivate;  // the queued-zoom highlight
};
