/*
 * Keeps the mission's cameras reachable through statics and draws the scope picture with the
 * first-person camera itself. Init publishes the holder and builds the scope texture, and
 * OnRemoved takes both back. RenderFakeWorld then borrows the camera for one extra render into
 * that texture, blending from startFov, so SetStartFOV has to record a field of view first or the
 * blend starts at 0 degrees. The static switches act on the published cameras and pass over absent
 * ones, so they can run before a gun or a holder exists.
 */
#include "game/player/weapon/camera_holder.h"

#include <utility>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/texture.h"
#include "game/core/static_reset.h"
#include "game/mission/game_status_holder.h"
#include "game/player/weapon.h"

namespace {
const StaticReset kReset{"CameraHolder", &CameraHolder::ResetForTesting};

constexpr int kTransparentLayerBit = 1 << 1;
constexpr int kLargeScreenHeight = 2048;  // pixels; above it the scope texture stops growing
constexpr int kLargeScopeSide = 1024;
constexpr float kZoomFractionRange = 56;  // zoom levels 2..58 map to 0..1

void Switch(const engine::Ref<engine::Camera>& camera, bool on) {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(on);
}

void ZeroLocal(const engine::Ref<engine::Camera>& camera) {
    if (engine::Camera* c = camera.Get()) {
        c->transform().SetLocalPosition(engine::Vector3::zero());
        c->transform().SetLocalRotation(engine::Quaternion::identity());
    }
}

}  // namespace

// ---- engine callbacks ----

void CameraHolder::OnActivated() {
    ResetHandler::Register(*this);
}

void CameraHolder::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void CameraHolder::OnRemoved() {
    // Only the published holder clears the static; one destroyed after a successor's Init must not
    // unpublish that successor.
    if (instance.Get() == this) instance = {};
    ReleaseZoomCamRT();
}

// ---- set-up ----

void CameraHolder::Init() {
    instance = this;
    CreateZoomCamRT();
}

int CameraHolder::ZoomCamRTSide(int screenHeight) noexcept {
    // A height of 1080 gives 540 and 2048 gives 1024, so the side meets the cap without a jump;
    // 2160 also gives 1024.
    return screenHeight > kLargeScreenHeight ? kLargeScopeSide : screenHeight / 2;
}

void CameraHolder::CreateZoomCamRT() {
    // Dropping the old texture first lets this be called again, for instance after the screen
    // height changes, without holding two.
    ReleaseZoomCamRT();
    const int side = ZoomCamRTSide(engine::Screen::height());
    fakeScopeRT =
        std::make_shared<engine::RenderTexture>(side, side, 24, engine::RenderTextureFormat::ARGB32);
    fakeScopeRT->useMipMap = false;
    fakeScopeRT->filterMode = engine::FilterMode::Bilinear;
    if (fakeScopeMat) fakeScopeMat->SetMainTexture(fakeScopeRT);
}

void CameraHolder::ReleaseZoomCamRT() {
    if (!fakeScopeRT) return;
    fakeScopeRT->DiscardContents();
    fakeScopeRT->Release();
    fakeScopeRT.reset();
}

// ---- the first-person camera ----

engine::Transform* CameraHolder::GetFPSCamTransform() noexcept {
    engine::Camera* camera = GetFPSCam();
    return camera != nullptr ? &camera->transform() : nullptr;
}

void CameraHolder::SetFPSCamFov(float f) {
    // While a QTE forces the camera, the shader value is held back too, so the two stay in step.
    if (GameStatusHolder::qteForcing) return;
    if (engine::Camera* camera = GetFPSCam()) camera->fieldOfView = f;
    engine::Shader::SetGlobalFloat("_CameraFOV", f);
}

// Callers must pass a real bool or float: an int or double converts equally well to both overloads
// and does not compile.
void CameraHolder::SetFPSCamFov(bool state) {
    Switch(fpsCloseDistanceCamera, state);
}

void CameraHolder::SetStartFOV() {
    if (const engine::Camera* camera = GetFPSCam()) startFov = camera->fieldOfView;
}

void CameraHolder::RenderFakeWorld(float fov, float zoom, float progress) {
    engine::Camera* camera = GetFPSCam();
    // Leaves before anything is changed, so there is nothing to restore on this path.
    if (camera == nullptr || !fakeScopeRT) return;
    engine::Transform& view = camera->transform();
    const engine::Vector3 worldPosition = view.position();
    engine::FlareLayer* flare = fpsFlareLayer.Get();
    if (flare != nullptr) flare->SetEnabled(false);

    // Zoom 30 gives 28 / 56 = 0.5. The position curve's result is clamped below, so an
    // overshooting curve cannot carry the camera past minPosFix or maxPosFix.
    const float z = (zoom - 2) / kZoomFractionRange;
    view.SetLocalPosition(
        view.localPosition() +
        engine::Vector3::Lerp(minPosFix, maxPosFix, engine::Mathf::Clamp01(posCurve.Evaluate(z))));
    const float fieldOfView = camera->fieldOfView;
    // With both factors at 0.9, a fov of 10 gives a scoped view of 9 degrees; from a startFov of
    // 60, progress 0 then renders at 60 - 51 * 0.4 = 39.6 degrees.
    const float scoped = fov * engine::Mathf::Lerp(minfovFix, maxfovFix, fovCurve.Evaluate(z));
    // The picture starts 40 % of the way to the scoped view and reaches it at 6/11 of the blend.
    camera->fieldOfView = engine::Mathf::Lerp(startFov, scoped, engine::Mathf::Lerp(0.4f, 1.5f, progress));

    camera->targetTexture = fakeScopeRT;
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(fakeScopeRT.get());
    camera->Render();
    engine::RenderTexture::SetActive(previous);

    if (flare != nullptr) flare->SetEnabled(true);
    // Without this the camera's ordinary frames would keep going into the scope texture instead of
    // the screen.
    camera->targetTexture.reset();
    camera->fieldOfView = fieldOfView;
    view.SetPosition(worldPosition);
}

void CameraHolder::PreRenderZoomCam() {
    if (Weapon* weapon = Weapon::instance.Get()) weapon->SetZoomCameraFov();
}

void CameraHolder::DisableFpsCamTransparentLayer() {
    if (!transparentLayerEnabled) return;
    transparentLayerEnabled = false;
    // XOR flips the bit rather than clearing it, so the flag check above is what keeps a repeated
    // call from turning the layer back on. The flag has to match the mask the camera starts with.
    if (engine::Camera* camera = GetFPSCam()) camera->cullingMask ^= kTransparentLayerBit;
}

void CameraHolder::EnableFpsCamTransparentLayer() {
    if (transparentLayerEnabled) return;
    transparentLayerEnabled = true;
    if (engine::Camera* camera = GetFPSCam()) camera->cullingMask ^= kTransparentLayerBit;
}

void CameraHolder::EnableReplacementShader(std::shared_ptr<engine::Shader> infraReplacementShader) {
    if (engine::Camera* camera = GetFPSCam())
        camera->SetReplacementShader(std::move(infraReplacementShader), "InfraType");
}

void CameraHolder::DisableReplacementShader() {
    if (engine::Camera* camera = GetFPSCam()) camera->ResetReplacementShader();
}

// ---- camera switches ----

void CameraHolder::HideGameCameras() {
    Switch(fpsCloseDistanceCamera, false);
    Switch(gunCamera, false);
}

void CameraHolder::RestoreGameCamera() {
    // With no gun camera registered nothing comes back, not even the world camera that
    // HideGameCameras switched off.
    if (!gunCamera) return;
    Switch(fpsCloseDistanceCamera, true);
    Switch(gunCamera, true);
    ResetGameCamera();
}

void CameraHolder::ResetGameCamera() {
    if (!gunCamera) return;
    ZeroLocal(fpsCloseDistanceCamera);
    ZeroLocal(gunCamera);
}

void CameraHolder::ShowGUICamera() {
    Switch(guiCamera, true);
}

void CameraHolder::DisableGUICam() {
    Switch(guiCamera, false);
}

void CameraHolder::ShowDeathCam() {
    if (const CameraHolder* holder = instance.Get()) Switch(holder->deathCamera, true);
}

void CameraHolder::HideDeathCam() {
    if (const CameraHolder* holder = instance.Get()) Switch(holder->deathCamera, false);
}

void CameraHolder::KillCamStarted() {
    HideGameCameras();
    engine::Shader::DisableKeyword("ZOOM_ON");
}

void CameraHolder::KillEnded() {
    // The bool overload: only the world camera returns here. The gun camera hidden by
    // KillCamStarted is switched on by RestoreGameCamera, and ZOOM_ON is left as it is.
    SetFPSCamFov(true);
    if (Weapon* weapon = Weapon::instance.Get()) weapon->DisableBlur();
}
