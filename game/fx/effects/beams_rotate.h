#pragma once
// Turns its object every frame by `axis` degrees about its local axes; the
// turn is per frame, not per second.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class BeamsRotate final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { tr = &transform(); }
    void FrameUpdate() override;

public:  // set in the scene
    engine::Vector3 axis{0, 0, 1};

public:  // state
    engine::Ref<engine::Transform> tr;
};
