#pragma once
// A projector (the light under a QTE's target organ) that follows an enemy
// organ across the ground, keeping its own height.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class ProjectorPos final : public engine::Component {
public:  // engine callbacks
    void LateFrameUpdate() override;

public:  // template set-up: follow an organ of the enemy this projector belongs to
    void Setup() { FollowOrgan(1); }        // the second organ
    void SetupEnemy1() { FollowOrgan(0); }  // the first organ

public:  // set by the template
    engine::Ref<engine::GameObject> heart;

private:
    void FollowOrgan(size_t organ);
};
