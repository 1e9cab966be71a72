#pragma once
// A spawn point's sideways range: how far the rig may slide to each side, and
// the object whose rotation the rig takes there.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class PlayerMove final : public engine::Component {
public:
    float distanceLeft = 3;   // units
    float distanceRight = 3;  // units
    engine::Ref<engine::Transform> axisObject;
};
