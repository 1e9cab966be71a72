#pragma once
// Places its object above a target once play has begun, with the target's
// rotation; once per scene.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

class MoveAtStart final : public engine::Component {
public:
    void OnFirstFrame() override;
    engine::Routine WaitForPlay();

public:
    engine::Ref<engine::Transform> targetObject;
    float height = 0;  // world units above the target
};
