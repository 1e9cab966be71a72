#pragma once
// Shifts a UI object laid out for 16:9 so that it keeps its distance to the
// screen's left or right edge on another screen (Relative), scales its x with
// the screen's width (Proportional), or keeps one of its points inside the
// screen (SideFloat). Adjusts once when created and then, by default,
// removes itself; the hint bubbles keep theirs and adjust again.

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
    float camSize = 1;  // refreshed from cam at each adjustment
    bool autoAdjust = true;
    UIFloatSide side = UIFloatSide::Left;
    UIFloatType type = UIFloatType::Relative;
    float designLimit = 1.7777f;  // the width-to-height ratio the layout was made for

private:
    void SideFloat(const engine::Camera& camera);
};
