#pragma once
// Sits on the object that shows the offered gun (the offer view's gun plane):
// after every frame's updates the offer camera's preview holder takes its
// world x and y, pushed right by up to `maxOffset` when it stands left of the
// origin (none at x >= 0), at the holder's own depth. While it is active the
// offer camera counts it as a view that uses the preview.

#include "engine/core/component.h"
#include "engine/math/vector3.h"

class PreviewGunPositionUpdater final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void LateFrameUpdate() override;
    void OnQuit() override { isShuttingDown = true; }

public:  // the holder's world position for this object's world position
    [[nodiscard]] engine::Vector3 HolderPosition(engine::Vector3 holder) const noexcept;

public:  // settings and state
    bool isShuttingDown = false;
    // The camera counted this view: only then does a deactivation uncount it
    // (a view activated before the camera exists was never counted).
    bool countedByCam = false;
    bool isShop = true;      // not read
    float maxOffset = 0.6f;  // world units
    engine::Vector3 pos{};   // the last computed position
};
