#pragma once
// Fixed draw order for see-through props. `RenderQueue` sets the queue on
// the renderer's own copy of its material, so only this renderer changes;
// `RenderQueueShared` sets it on the shared material, reaching every renderer
// that uses it.

#include "engine/core/component.h"

class RenderQueue final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // set in the scene
    int queue = 3002;
};

class RenderQueueShared final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;

public:  // set in the scene
    int queue = 3002;
};
