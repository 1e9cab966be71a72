#pragma once
// Publishes the interface camera, through which the tutorial hints, popup
// backgrounds, rollers, sliders and screen scaling convert touch and screen
// positions. Without a live one, the engine's main camera serves.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"

class OrthoCam final : public engine::Component {
public:  // engine callbacks
    // The camera of its own object becomes the interface camera.
    void OnConstruct() override;
    void OnRemoved() override;

public:  // queries
    // The interface camera while it lives, else the main camera (or none).
    [[nodiscard]] static engine::Camera* cam();

    static void ResetForTesting() noexcept { mainCam.Reset(); }

    static inline engine::Ref<engine::Camera> mainCam;
};
