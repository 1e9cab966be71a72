/*
 * Renders one offered gun into a texture that a material shows. Showing a gun makes the texture if
 * needed, turns the camera on, parents it to that gun's anchor and asks the turntable row for the
 * model. Enable and Disable count the views in use, and the last Disable hides the preview holder.
 */
#include "game/menus/special_offer_cam.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/menus/gun_selecion_camera_controller.h"

static const StaticReset kReset{"SpecialOfferCam", &SpecialOfferCam::ResetForTesting};

namespace {
constexpr int kDepthBits = 16;
}  // namespace

void SpecialOfferCam::OnRemoved() {
    // Another camera may have been activated since and taken the static reference, which must then
    // stay.
    if (instance.Get() == this) instance.Reset();
    if (!offerRT) return;
    offerRT->DiscardContents();
    offerRT->Release();
    // The camera may have been given another target in the meantime; only this texture is
    // detached.
    if (engine::Camera* camera = offerGunCam.Get(); camera != nullptr && camera->targetTexture == offerRT)
        camera->targetTexture = nullptr;
    offerRT.reset();
}

void SpecialOfferCam::SetShop() {
    transform().SetPosition(shopPos);
}

void SpecialOfferCam::SetPopup() {
    transform().SetPosition(popupPos);
}

void SpecialOfferCam::CreateOutput() {
    // Later calls keep the first texture, so a change to rtCamWidth or rtCamHeight has no effect
    // once it exists.
    if (offerRT) return;
    offerRT = std::make_shared<engine::RenderTexture>(rtCamWidth, rtCamHeight, kDepthBits,
                                                      engine::RenderTextureFormat::ARGB32);
    offerRT->useMipMap = false;
    offerRT->filterMode = engine::FilterMode::Bilinear;
    if (engine::Camera* camera = offerGunCam.Get()) camera->targetTexture = offerRT;
    if (offerRtMat) offerRtMat->SetMainTexture(offerRT);
}

// Gun numbers start at 1, while the bundle manager and the row are given n - 1: gun 3 checks
// bundle 2, uses specialOfferCamPos[3] and enables row entry 2.
void SpecialOfferCam::ShowOfferGun(int n) {
    CreateOutput();
    shownGun = n;
    engine::Camera* camera = offerGunCam.Get();
    if (camera != nullptr) camera->SetEnabled(true);
    if (auto* bundles = gunBundleManager.Get()) bundles->CheckStatus(n - 1);
    // The anchors are authored per gun; a number past them leaves the camera where it is.
    const bool hasAnchor = n > 0 && static_cast<size_t>(n) < specialOfferCamPos.size();
    engine::Transform* anchor = hasAnchor ? specialOfferCamPos[static_cast<size_t>(n)].Get() : nullptr;
    if (anchor == nullptr) {
        engine::LogWarning("SpecialOfferCam: no camera anchor for gun " + std::to_string(n));
    } else if (camera != nullptr) {
        engine::Transform& cameraTransform = camera->transform();
        cameraTransform.SetParent(anchor, false);
        cameraTransform.SetLocalPosition({});
        cameraTransform.SetLocalRotation(engine::Quaternion::identity());
        cameraTransform.SetLocalScale(engine::Vector3::one());
    }
    if (auto* row = cameraController.Get()) row->EnableSpecialOfferGun(n - 1);
}

void SpecialOfferCam::RemoveGun() {
    shownGun = 0;
    gunPreview.Reset();
    engine::GameObject* holder = previewHolder.Get();
    if (holder == nullptr) return;
    // From the last: a destroyed child leaves its parent's list at once.
    for (int i = holder->transform().childCount() - 1; i >= 0; --i)
        engine::Destroy(holder->transform().GetChild(i)->gameObject());
}

void SpecialOfferCam::Enable() {
    ++gunPreviewUseCnt;
    if (auto* holder = previewHolder.Get()) holder->SetActive(true);
}

void SpecialOfferCam::Disable() {
    // Holds the count before the decrement, so 1 means the last view has gone. With two views the
    // first call sees 2 and leaves the holder shown.
    const int users = gunPreviewUseCnt--;
    if (users == 1) {
        if (auto* holder = previewHolder.Get()) holder->SetActive(false);
    }
    if (engine::Camera* camera = offerGunCam.Get()) camera->SetEnabled(false);
}
