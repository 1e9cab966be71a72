// The weapon's scope: zoom level and its controls, the scoped field of view,
// the fades that raise and lower the scope and what the scope status
// switches.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/gui_follow.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/alpha_pulse.h"

namespace {
// The fades add timeScale * deltaTime / 0.45 each frame. At a timeScale of 1 a fade takes 0.45 s,
// at 0.5 it takes 0.9 s, and at 0 it stands still.
constexpr float kFadeSeconds = 0.45f;  // weapon time of a scope glass fade
constexpr float kGlassAlpha = 0.8f;    // the glass's alpha with the scope fully up
}  // namespace

// ---- zoom level ----

void Weapon::CurrentZoom(float value) {
    currentZoom = value;
    ZoomKnob* knob = zoomController.Get();
    // An inactive knob is skipped without losing the value, because it reads the weapon's zoom
    // level when it is activated.
    if (knob != nullptr && knob->gameObject().activeInHierarchy()) knob->SetZoomValue(value);
}

// Returns true when the zoom could not take the whole delta, either because input is blocked or
// because a limit was hit. With limits 2 and 8 and a zoom of 7.5, a delta of 1 wants 8.5, gets 8
// and returns true; a delta of 0.25 gives 7.75 and returns false.
bool Weapon::ZoomWithJoystick(float delta) {
    if (!GameController::inGameControlActive || !TutorialManager::StepIsDone(TutorialStep::TouchZoomBtn))
        return true;
    const float wanted = currentZoom + delta;
    CurrentZoom(std::clamp(wanted, minimalZoom, static_cast<float>(gun.maxZoom)));
    return currentZoom != wanted;
}

void Weapon::ZoomDelta(float value) {
    if (!GameController::inGameControlActive || !TutorialManager::StepIsDone(TutorialStep::TouchZoomKnob))
        return;
    // std::clamp requires minimalZoom to be no greater than gun.maxZoom.
    CurrentZoom(std::clamp(currentZoom + value, minimalZoom, static_cast<float>(gun.maxZoom)));
}

// The argument's type picks the overload: an int is a direction, a float an amount. Values of 1
// and more step up by 2, while 0 and below step down by 2.
void Weapon::ZoomDelta(int plus) {
    if (!GameController::inGameControlActive) return;
    if (plus >= 1 && currentZoom < static_cast<float>(gun.maxZoom)) {
        CurrentZoom(currentZoom + 2);
    } else if (plus < 1 && currentZoom > minimalZoom) {
        CurrentZoom(currentZoom - 2);
    }
}

float Weapon::zoomNormalized() const noexcept {
    // A gun whose range is empty would divide by zero and spread NaN into the view.
    const float range = static_cast<float>(gun.maxZoom) - minimalZoom;
    // Written as a negation so that a NaN range is caught along with zero and negative ones.
    if (!(range > 0)) return 1;
    // Runs from 1 at the lowest zoom to 0 at the highest: with limits 2 and 8, a desiredZoom of 5
    // gives (8 - 5) / 6 = 0.5.
    return (static_cast<float>(gun.maxZoom) - desiredZoom) / range;
}

// ---- field of view ----

float Weapon::ZoomFov(float zoom) const {
    const GunController* controller = gunController.Get();
    // Without a controller there is no curve, and the view keeps the unscoped field of view at any
    // zoom level.
    return controller != nullptr ? controller->zoomFovCurve.Evaluate(zoom) : zoomOutFov;
}

// Does nothing while the scope is down, so it cannot overwrite the unscoped view. The camera step
// comes first because it updates desiredFOV, which the look sensitivity then uses.
void Weapon::HandleZoom() {
    if (zoomState != ZoomStatus::Zoomed) return;
    SetupZoomCamera();
    if (FPSController* look = FPSController::instance.Get()) look->SetSensitivityFOV(desiredFOV);
}

void Weapon::SetupZoomCamera() {
    // Must run before the blur is computed, since it refreshes the desiredZoom that zoomNormalized
    // reads. The size then goes from 1.0 at the lowest zoom to 1.3 at the highest.
    SetZoomCameraFov();
    // zoomNormalized guards a gun without a zoom range, which would spread NaN into the blur.
    GameController::SetBokehSize(engine::Mathf::Lerp(1.3f, 1.0f, zoomNormalized()), 1);
}

void Weapon::SetZoomCameraFov() {
    desiredZoom = currentZoom;
    // desiredFOV is the eased value, not the goal: it moves towards ZoomFov(currentZoom) a little
    // each call. fovVelocity carries the speed from one call to the next and must not be reset
    // between them.
    desiredFOV = engine::Mathf::SmoothDamp(desiredFOV, ZoomFov(currentZoom), fovVelocity, zoomDamp,
                                           engine::Mathf::Infinity, engine::Time::deltaTime());
    CameraHolder::SetFPSCamFov(desiredFOV);
}

// Jumps to the goal without easing. ActiveZoom uses it so that HandleZoom starts from the scoped
// view instead of gliding in from the old one.
void Weapon::ForceZoomFov() {
    desiredZoom = currentZoom;
    desiredFOV = ZoomFov(currentZoom);
    CameraHolder::SetFPSCamFov(desiredFOV);
}

// ---- scope up and down ----

void Weapon::GunViewPlayZoomIn() {
    if (PlayerMoveController* move = PlayerMoveController::instance.Get()) move->ResetToDefault();
    // Both fades share blurCoro, so starting one stops the other. Two running together would write
    // opposing glass alphas every frame.
    if (blurCoro) StopRoutine(blurCoro);
    blurCoro = StartRoutine(BlurInZoom());
    if (WeaponEffects* effects = weaponEffects.Get()) effects->PlayZoomSound();
}

void Weapon::GunViewPlayZoomOut() {
    if (blurCoro) StopRoutine(blurCoro);
    blurCoro = StartRoutine(BlurOutZoom());
    if (WeaponEffects* effects = weaponEffects.Get()) effects->PlayZoomSound();
}

void Weapon::SetScopeGlassAlpha(float alpha) {
    const WeaponShootHelper* helper = weaponShootHelper.Get();
    const Scope* mounted = helper != nullptr ? helper->scope.Get() : nullptr;
    if (AlphaPulse* glass = mounted != nullptr ? mounted->alphaManager.Get() : nullptr)
        glass->SetRendererAlpha(alpha);
}

// Raises the glass alpha with t. isZooming stays true when the fade ends; ZoomedState is what
// clears it on the way up.
engine::Routine Weapon::BlurInZoom() {
    isZooming = true;
    desiredZoom = currentZoom;
    GameController::SetBokehSize(0, 0);
    if (WeaponShootHelper* helper = weaponShootHelper.Get()) helper->ChangeScopeState(true);
    for (float t = 0;; t += timeScale * engine::Time::deltaTime() / kFadeSeconds) {
        if (t >= 1) {
            action = false;
            co_return;
        }
        BlurIn(std::clamp(t, 0.0f, 1.0f));
        SetScopeGlassAlpha(t * kGlassAlpha);
        co_await engine::NextFrame{};
    }
}

engine::Routine Weapon::BlurOutZoom() {
    isZooming = true;
    for (float t = 0;; t += timeScale * engine::Time::deltaTime() / kFadeSeconds) {
        if (t >= 1) {
            // The helper's scope state is switched off only here, after the fade, so it stays on
            // while the glass fades. If a new zoom-in stops this routine, this cleanup is skipped
            // and BlurInZoom sets the state to true again.
            DisableBlur();
            co_return;
        }
        BlurOut(std::clamp(t, 0.0f, 1.0f));
        SetScopeGlassAlpha((1 - t) * kGlassAlpha);
        co_await engine::NextFrame{};
    }
}

void Weapon::BlurIn(float progress) {
    if (progress == 1) action = false;
}

void Weapon::BlurOut(float progress) {
    if (progress == 1) action = false;
}

void Weapon::DisableBlur() {
    GameController::DisableBokeh();
    action = false;
    if (WeaponShootHelper* helper = weaponShootHelper.Get()) helper->ChangeScopeState(false);
    isZooming = false;
}

void Weapon::ZoomProgress(float progress, bool isZoomIn) {
    const float fov = ZoomFov(currentZoom);
    // p is how far the scope is up, whichever way it moves: a zoom-out at progress 0.25 gives
    // 0.75.
    const float p = isZoomIn ? progress : 1 - progress;
    if (CameraHolder* cameras = CameraHolder::instance.Get()) cameras->RenderFakeWorld(fov, currentZoom, p);
    if (GameGUI* hud = GameGUI::instance.Get()) hud->UpdateScopeBlend(p);
    if (WeaponEffects* effects = weaponEffects.Get()) effects->ZoomHelp(scopeNo, p);
    // With this flag off the camera is left alone here, and DeactivateScope sets the unscoped view
    // in one step instead.
    if (!GUIFollow::fovChangeActive) return;
    desiredZoom = currentZoom;
    desiredFOV = fov;
    CameraHolder::SetFPSCamFov(engine::Mathf::Lerp(CameraHolder::startFov, desiredFOV, fovCurve.Evaluate(p)));
}

float Weapon::GetMinimalScale() const noexcept {
    const WeaponEffects* effects = weaponEffects.Get();
    // Without the gun's effects the weapon's own value stands in.
    return effects != nullptr ? effects->GetMinimalScale(scopeNo) : minimalScale;
}

void Weapon::ZoomedState() {
    weaponState(WeaponState::Zoomed);
    if (GameGUI* hud = GameGUI::instance.Get()) hud->UpdateScopeBlend(1);
    isZooming = false;
    ActiveZoom();
}

void Weapon::ActiveZoom() {
    // During a QTE the scope is refused even though the weapon state is already Zoomed. Going
    // through zoomStatus lets the listeners and the look controller learn that it is down.
    if (QTEManager::IsActive()) {
        zoomStatus(ZoomStatus::UnZoomed);
        return;
    }
    GameGUI::ShowScope();
    InfraVisionHelper::TryTurnOnInfravision();
    if (FPSController* look = FPSController::instance.Get()) look->SetGunVisible(false);
    zoomStatus(ZoomStatus::Zoomed);
    ForceZoomFov();
    if (GameGUI* hud = GameGUI::instance.Get()) hud->GUIScopeZoomIn();
    InfravisionTutorialOnScopeUp();
}

// Acts on two tutorial steps and ignores the others. The first freezes time and moves the step on,
// so raising the scope again does not repeat it; the second only shows a hint.
void Weapon::InfravisionTutorialOnScopeUp() {
    if (TutorialManager::infravisionStep == InfravisionTutStep::WaitForZoomIn) {
        if (TimeManager* time = TimeManager::Instance()) time->canUnfreeze = false;
        TimeManager::FreezeTime();
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::TurnOnInfravision);
    } else if (TutorialManager::infravisionStep == InfravisionTutStep::InfravisionTutorialDone) {
        if (TutorialElementsHolder* hints = TutorialElementsHolder::instance.Get())
            hints->SetElementIngame(3, "tutorial_27", false, nullptr, UIFloatingElement::UIFloatSide::Right,
                                    UIFloatingElement::UIFloatType::Relative, 0, Global::MenuPages::Ingame,
                                    ArrowAnimator::ArrowSetup(false));
    }
}

void Weapon::ZoomedOutState() {
    // The list is copied and cleared before it fires, so each listener runs once, and one that
    // registers again from inside its callback is kept for the next drop.
    EventExtensions::EventDelegate<> listeners = onZoomedOut;
    onZoomedOut.Clear();
    listeners.Fire();
}

void Weapon::ZoomOut() {
    // The scope drops at once and the HUD's overlay animation only follows it:
    // the gun's animator must see "ZoomOut" before a "Shoot" or "Reload" set
    // in the same call, and a HUD that is not running must not leave the scope up.
    DeactivateScope();
    if (GameGUI* hud = GameGUI::instance.Get()) hud->GUIScopeZoomOut(nullptr);
}

void Weapon::ForceZoomOut() {
    zoomed = false;
    ZoomOut();
}

// Leaves the zoomed flag as it is, unlike ForceZoomOut, and sets the weapon state itself.
void Weapon::ZoomRestart() {
    ShowQueuedZoomHighlight(false);
    ZoomOut();
    weaponState(WeaponState::ZoomOut);
}

void Weapon::DeactivateScope() {
    // The status changes first, so HandleZoom no longer steers the camera and listeners are told
    // before the view is restored.
    zoomStatus(ZoomStatus::UnZoomed);
    if (WeaponAnimator* animator = weaponAnimator.Get()) animator->SetUnzoomTrigger(scopeNo);
    if (!GUIFollow::fovChangeActive) CameraHolder::SetFPSCamFov(zoomOutFov);
    // ZoomProgress blends from startFov, so it is put back to the base value for the next raise.
    CameraHolder::startFov = baseFOV;
    if (CameraHolder* cameras = CameraHolder::instance.Get())
        cameras->RenderFakeWorld(desiredFOV, currentZoom, 1);
    if (FPSController* look = FPSController::instance.Get()) look->SetGunVisible(true);
    GameGUI::HideScope();
    InfraVisionHelper::TurnOffInravision(false);
}

void Weapon::zoomStatus(ZoomStatus value) {
    // Stored before the events fire, so a listener that reads zoomState sees the new value. The
    // events fire on each call, even when the status has not changed.
    zoomState = value;
    if (value == ZoomStatus::Zoomed) {
        onScopeEnabled.Fire();
    } else {
        onScopeDisabled.Fire();
    }
    FPSController* look = FPSController::instance.Get();
    // Only the look settings depend on the controller; the events above have already gone out. The
    // scoped sensitivity is not set here but by HandleZoom.
    if (look == nullptr) return;
    if (value == ZoomStatus::UnZoomed) {
        look->Noise = false;
        look->SetSensitivityFOV(zoomOutFov);
    } else {
        look->Noise = true;
    }
}
