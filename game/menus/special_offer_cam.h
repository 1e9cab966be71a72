#pragma once
// The camera that renders an offered gun for the special-offer views: it
// sits at the gun's anchor on the gun page's turntable row, draws into one
// 1024 × 1024 texture that the views' gun plane shows through its material,
// and keeps the preview holder shown while any view uses it. The texture is
// made on the first gun shown and released when the camera goes.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_texture.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

class GunSelecionCameraController;
namespace Vexmo::AssetBundles {
class GunPageBundleManager;
}

class SpecialOfferCam final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override { instance = this; }
    void OnRemoved() override;  // releases the texture

public:               // commands
    void SetShop();   // to shopPos
    void SetPopup();  // to popupPos
    // Gun number n (from 1): its bundle checked, the camera at anchor n, its model shown.
    void ShowOfferGun(int n);
    // Destroys the shown gun's model under the preview holder.
    void RemoveGun();
    void Enable();  // one more view uses the preview
    void Disable();

public:  // the render target; once
    void CreateOutput();

public:  // editor settings and scene references
    engine::Ref<Vexmo::AssetBundles::GunPageBundleManager> gunBundleManager;
    engine::Ref<GunSelecionCameraController> cameraController;
    engine::Vector3 shopPos{};   // world
    engine::Vector3 popupPos{};  // world
    engine::Ref<engine::GameObject> previewHolder;
    engine::Ref<engine::GameObject> gunPreview;
    std::vector<engine::Ref<engine::Transform>> specialOfferCamPos;  // by gun number; 0 unused
    engine::Ref<engine::Camera> offerGunCam;
    std::shared_ptr<engine::Material> offerRtMat;

public:  // state
    int gunPreviewUseCnt = 0;
    std::shared_ptr<engine::RenderTexture> offerRT;
    int rtCamWidth = 1024;
    int rtCamHeight = 1024;
    int shownGun = 0;  // the gun number last shown; 0 none

public:  // the main menu's offer camera
    static inline engine::Ref<SpecialOfferCam> instance;

    static void ResetForTesting() noexcept { instance.Reset(); }
};
