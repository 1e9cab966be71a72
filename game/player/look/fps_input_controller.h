#pragma once
// The mission's input reader: each frame it routes every touch (widgets or
// aim), reads the gamepad's aim and zoom axes, and hands the directions to
// the look controller and the zoom to the gun.

#include <optional>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider_2d.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/touch_screen_val.h"
#include "game/player/weapon/gun_controller.h"

class FPSInputController final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;

public:  // commands
    // A fresh router over the whole screen; widgets held by the old one are released first.
    void SetTouchArea();
    // Re-reads the axis names bound to AimX, AimY and Zoom.
    void LoadInputAxis();
    void SingleMobileInput();
    [[nodiscard]] static engine::Vector2 ProcessInput(engine::Vector2 aimdir) noexcept {
        return {aimdir.x, -aimdir.y};
    }

public:  // scene links
    engine::Ref<FPSController> FPSmotor;
    std::optional<TouchScreenVal> touchAim;
    engine::Ref<GunController> gunHanddle;
    engine::Ref<engine::Camera> GUICamera;
    engine::Ref<engine::Collider2D> zoomKnob;  // the HUD zoom knob's collider

public:                            // state
    std::string aimX, aimY, zoom;  // bound axis names
    engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::LandscapeLeft;
    float lastWidth = 0;

private:
    void RebuildOnScreenChange();
};
