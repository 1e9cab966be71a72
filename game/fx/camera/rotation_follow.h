#pragma once
// Copies chosen world rotation angles of a target onto its own object each
// frame, keeping the others.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class RotationFollow final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { tr = &transform(); }
    void FrameUpdate() override;

public:  // set in the scene
    engine::Ref<engine::Transform> target;
    bool x = false;
    bool y = false;
    bool z = false;

public:  // state
    engine::Ref<engine::Transform> tr;
};
