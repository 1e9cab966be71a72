#pragma once
// The mission's cameras: the first-person world camera, the HUD camera, the
// gun-view camera that draws the gun on top, the QTE's death camera and the
// kill camera. The holder owns the square texture that shows the world
// through the scope glass, renders it on request, and switches the cameras
// for the kill camera, the QTE and the return to play.
//
// The three cameras the rest of the game queries most are published in
// statics, so a query made before the holder exists (or after it is gone)
// finds none rather than a stale holder.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/flare_layer.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/core/reset_handler.h"

class CameraHolder final : public engine::Component, public IReset {
public:                             // engine callbacks
    void OnActivated() override;    // joins the reset registry
    void OnDeactivated() override;  // and leaves it
    void OnRemoved() override;      // clears `instance`, then releases the scope texture

public:           // set-up
    void Init();  // publishes the holder and creates the scope texture
    void CreateZoomCamRT();
    void ReleaseZoomCamRT();
    // 1024 on screens more than 2048 pixels high, else half the height.
    [[nodiscard]] static int ZoomCamRTSide(int screenHeight) noexcept;
    static void SetupGunCamera(engine::Camera* cam) { gunCamera = cam; }
    void ResetToDefault() override { EnableFpsCamTransparentLayer(); }

public:  // the first-person camera
    [[nodiscard]] static engine::Camera* GetFPSCam() noexcept { return fpsCloseDistanceCamera.Get(); }
    [[nodiscard]] static engine::Transform* GetFPSCamTransform() noexcept;
    // The first-person field of view, also published to the shaders as "_CameraFOV";
    // left alone while a QTE forces the camera.
    static void SetFPSCamFov(float f);
    static void SetFPSCamFov(bool state);  // the camera on or off
    static void SetStartFOV();
    // Draws the world as seen through the scope into `fakeScopeRT`, leaving
    // the first-person camera as it was.
    void RenderFakeWorld(float fov, float zoom, float progress);
    static void PreRenderZoomCam();
    void DisableFpsCamTransparentLayer();  // layer 1 no longer drawn; a second call changes nothing
    void EnableFpsCamTransparentLayer();
    // The infravision look: renderers are drawn by their "InfraType" tag.
    static void EnableReplacementShader(std::shared_ptr<engine::Shader> infraReplacementShader);
    static void DisableReplacementShader();

public:  // camera switches of the mission, the kill camera and the QTE
    static void HideGameCameras();
    static void RestoreGameCamera();  // needs the gun-view camera registered
    static void ResetGameCamera();    // needs the gun-view camera registered
    static void ShowGUICamera();
    static void DisableGUICam();
    static void ShowDeathCam();
    static void HideDeathCam();
    void KillCamStarted();
    void KillEnded();

    static void ResetForTesting() noexcept {
        instance = {};
        gunCamera = {};
        guiCamera = {};
        fpsCloseDistanceCamera = {};
        startFov = 0;
    }

public:  // published cameras
    static inline engine::Ref<CameraHolder> instance;
    static inline engine::Ref<engine::Camera> gunCamera;               // the loaded gun's view camera
    static inline engine::Ref<engine::Camera> guiCamera;               // draws the in-game interface
    static inline engine::Ref<engine::Camera> fpsCloseDistanceCamera;  // the first-person world camera
    static inline float startFov = 0;  // degrees: where the scope picture's blend starts

public:  // scene data
    engine::Ref<engine::Camera> deathCamera;
    engine::Ref<engine::Camera> killCamCamera;  // set by the kill camera's host
    engine::Ref<engine::FlareLayer> fpsFlareLayer;
    std::shared_ptr<engine::Material> fakeScopeMat;  // the scope glass; shows `fakeScopeRT`
    float minfovFix = 0.9f;                          // scope picture's field-of-view factor at zoom 2
    float maxfovFix = 0.9f;                          // and at zoom 58
    engine::Vector3 minPosFix{};                     // its camera offset at zoom 2
    engine::Vector3 maxPosFix{};                     // and at zoom 58
    engine::AnimationCurve posCurve;                 // zoom fraction to offset blend
    engine::AnimationCurve fovCurve;                 // zoom fraction to field-of-view factor blend

public:  // state
    std::shared_ptr<engine::RenderTexture> fakeScopeRT;
    bool transparentLayerEnabled = true;  // the first-person camera draws layer 1
};
