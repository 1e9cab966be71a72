#pragma once
// Stretches its object to fill the UI camera's view, again whenever the
// screen's width or orientation changes.

#include "engine/app/screen.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class ScaleToScreen final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override;

public:  // commands
    void Resize();

public:  // state
    engine::Ref<engine::Camera> cam;
    engine::ScreenOrientation lastOrientation{};
    float lastWidth = 0;  // pixels

private:
    void Remember();
    bool started = false;
};
