#pragma once
// The base of every touch widget: the widget's own click gate and the
// multi-touch forms, which forward to the single-touch ones.

#include "engine/core/component.h"
#include "game/ui/widgets/i_clickable.h"

class AbstractButton : public engine::Component, public IClickable {
public:  // IClickable
    void OnClick(engine::Vector2 position) override = 0;
    void OnTouchDrag(engine::Vector2 position) override = 0;
    void OnRelease(engine::Vector2 position) override = 0;
    // The finger id is not used.
    void Clicked(engine::Vector2 position, int fingerId) override;
    void Released(engine::Vector2 position, int fingerId) override;

public:  // state
    // Buttons clear it while their click flash runs.
    bool btnEnabled = true;
    // Lets a HUD control take input while the in-game controls are locked for
    // the tutorial; only the HUD controls read and write it.
    bool unlockForTutorial = false;
};
