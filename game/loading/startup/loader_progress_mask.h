#pragma once
// The boss loader's progress mask: slides along its local x, at `speed`
// units a second, to the target set by MoveMask, and stops exactly there.
// It only moves towards larger x.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

class LoaderProgressMask final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // commands
    // The target becomes the current local position plus the offset.
    void MoveMask(engine::Vector3 offset);

public:
    engine::Ref<engine::Transform> tr;
    float speed = 1;  // local units a second
    engine::Vector3 desiredPos{};
    bool animate = false;
    engine::Vector3 tempPos{};
};
