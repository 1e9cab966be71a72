#pragma once
// One pooled arrow at the screen edge pointing towards an off-screen target.

#include "engine/core/component.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector2.h"

class EnemyIndicator final : public engine::Component {
public:
    // Places the arrow where the ray from the screen centre towards
    // `screenPos` meets the edge, facing the centre.
    void ShowIndicator(engine::Vector2 screenPos, const engine::Camera& guiCam);
    void Hide();
    // Where the ray from the screen centre towards the point meets the screen
    // rectangle shrunk by `edgeBuffer` on every side.
    [[nodiscard]] static engine::Vector2 ScreenPointEdgeClamp(float screenX, float screenY, float edgeBuffer);

    float edgebuffer = 0;  // pixels between the arrow and the screen edge
};
