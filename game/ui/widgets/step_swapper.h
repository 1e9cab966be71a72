#pragma once
// A tap area of the boost tutorial: moves the tutorial on to its sub-step
// once, then switches its collider off. While the area is on, any key other
// than the back key counts as a tap.

#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/widgets/abstract_button.h"

class StepSwapper final : public AbstractButton {
public:  // engine callbacks
    void OnActivated() override { Enable(); }
    void FrameUpdate() override;

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 /*position*/) override {}
    void OnRelease(engine::Vector2 /*position*/) override {}

public:  // commands and queries
    void Enable();
    void Disable();
    [[nodiscard]] bool CanClick() const;
    void ChangeBoostStep();

public:  // authored
    bool checkAnyKey = true;
    BoostTutStep boostTupStep = BoostTutStep::NotTrigerred;
    engine::Ref<engine::Collider2D> col;

private:
    [[nodiscard]] bool ColliderOn() const;
};
