#pragma once
// Keeps its object pointed straight at a point (world up), from the moment the
// point is set and every frame after.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class LookAt final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // commands
    // Stores the point and turns to it at once.
    void SetPoint(engine::Transform& target);

public:
    engine::Ref<engine::Transform> point;
};
