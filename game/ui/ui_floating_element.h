#pragma once
// Moves a UI object sideways for screens wider or narrower than the 16:9 the
// menus were laid out for: by the extra half-width, in proportion, or just
// enough to keep one of its edge points on screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

class UIFloatingElement final : public engine::Component {
public:
    enum class UIFloatSide { Left = 0, Right = 1 };
    enum class UIFloatType { Relative = 0, Proportional = 1, SideFloat = 2 };

public:  // engine callbacks
    void OnConstruct() override;

public:  // commands
    void AdjustPosition();

public:  // authored
    bool destroyAfterAdjust = true;
    engine::Ref<engine::Transform> leftAdjustTr;
    engine::Ref<engine::Transform> rightAdjustTr;
    engine::Ref<engine::Camera> cam;
    float camSize = 1;  // the camera's orthographic size at the last adjustment
    bool autoAdjust = true;
    UIFloatSide side = UIFloatSide::Left;
    UIFloatType type = UIFloatType::Relative;
    float designLimit = 1.7777f;  // width over height of the layout

private:
    void KeepPointOnScreen(const engine::Camera& camera);
};
