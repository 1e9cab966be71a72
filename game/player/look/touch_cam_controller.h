#pragma once
// Routes touches to widgets only, for scenes without aim.

#include <optional>

#include "engine/app/screen.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "game/player/look/touch_screen_val_simple.h"

class TouchCamController final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override;

public:  // commands
    // A fresh router over the whole screen; widgets held by the old one are released first.
    void SetTouchArea();

public:  // settings and state
    engine::Ref<engine::Camera> cam;
    int layers = 0;
    std::optional<TouchScreenValSimple> touchAim;
    engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::LandscapeLeft;
    float lastWidth = 0;
};
