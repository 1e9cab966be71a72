#pragma once
// Keeps a HUD object below a maximal height in inches on tall screens, and
// moves the group of move buttons down with it as it comes down towards its
// lowest world height.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"

class UIVerticalLimiter final : public engine::Component {
public:                           // engine callbacks
    void OnConstruct() override;  // records the base positions, then adjusts

public:  // commands
    void AdjustYPosition();
    void MoveButtons(float progress);

public:  // authored
    bool autoAdjust = true;
    engine::Ref<engine::Camera> cam;
    bool destroyAfterAdjust = true;
    float moveButtonStartProgress = 0.5f;  // must be above 0
    float maxInchY = 1;
    float minWorldY = 0;  // must be below 1
    engine::Ref<engine::Transform> moveButtonsTransform;
    float moveButtonsMinWorldY = 0;

public:  // state
    engine::Vector3 baseWorldPos{};
    float screenHeightInch = 0;
    engine::Vector3 moveButtonsBaseWorldPos{};
};
