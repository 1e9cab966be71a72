#pragma once
// A projector (the light under a QTE's target organ) that follows an enemy
// organ across the ground, keeping its own height.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class ProjectorPos final : public engine::Component {
public:  // engine callbacks
    void LateFrameUpdate() override;

public:  // set by the template
    engine::Ref<engine::GameObject> heart;
};
