#pragma once
// A named point in a scene that tutorial arrows are aimed at.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class TutorialPositioner final : public engine::Component {
public:  // queries
    [[nodiscard]] engine::Vector3 GetPosition() const noexcept { return transform().position(); }
};
