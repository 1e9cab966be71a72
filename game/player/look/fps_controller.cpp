/*
 * Turns the view from touch and pad input. Aim and AimGamePad only store a direction; FrameUpdate
 * adds it with the weapon sway to the target angles rotXTemp and rotYTemp, moves rotX and rotY
 * towards them, and applies the result. Yaw (rotY) turns this object relative to originalRotation,
 * while pitch (rotX) is handed to HeroAim. During a QTE the frame steps stop and Rotate can turn
 * the view; StopQTERotating then reads the angles back.
 */
#include "game/player/look/fps_controller.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/core/time_smoother.h"
#include "game/mission/game_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/follow.h"
#include "game/player/look/look_tuning.h"
#include "game/player/sensitivity_manager.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/qte_manager.h"
#include "game/ui/tutorial_manager.h"

namespace {

const StaticReset kReset{"FPSController", &FPSController::ResetForTesting};

[[nodiscard]] bool TutorialWantsAim(engine::Vector2 direction) {
    // A zero direction does not count, so an idle stick or finger cannot pass the tutorial step.
    return TutorialManager::step == TutorialStep::TouchToAim && direction.magnitude() > 0;
}

}  // namespace

// --- engine callbacks ---

void FPSController::OnConstruct() {
    // Kept before SetAimArea can narrow the limits, so that ResetAimArea has the scene's values to
    // return to.
    baseMinimumX = minimumX;
    baseMaximumX = maximumX;
    baseMinimumY = minimumY;
    baseMaximumY = maximumY;
    ResetHandler::Register(*this);
}

void FPSController::OnRemoved() {
    ResetHandler::Unregister(*this);
}

void FPSController::OnFirstFrame() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
    // Yaw is applied on top of this rotation, so angle 0 means the direction the object faced on
    // its first frame.
    originalRotation = transform().localRotation();
    RefreshSensitivity();
}

void FPSController::FrameUpdate() {
    if (qteRotateEnabled) return;
    UpdateSway();
    UpdateTargets();
    SmoothAndLimit();
    ApplyRotation();
}

// --- set-up ---

void FPSController::Init() {
    instance = engine::Ref<FPSController>(*this);
}

void FPSController::RefreshSensitivity() {
    const float touch = SensitivityManager::StoredFraction(SensitivityManager::kTouchKey);
    const float pad = SensitivityManager::StoredFraction(SensitivityManager::kGamePadKey);
    sensitivityX = GlobalHelper::ConvertRange(0, 1, static_cast<float>(SensitivityManager::minSensitivity),
                                              static_cast<float>(SensitivityManager::maxSensitivity), touch);
    // Both vertical values derive from the horizontal ones, so each must be computed after its
    // partner.
    sensitivityY = kXToYMultiplier.Get() * sensitivityX;
    padSensitivityX =
        GlobalHelper::ConvertRange(0, 1, kMinGamepadSensitivity.Get(), kMaxGamepadSensitivity.Get(), pad);
    padSensitivityY = kXToYMultiplier.Get() * padSensitivityX;
    minGunSwaySpeed = kMinGunSwaySpeed.Get();
    maxGunSwaySpeed = kMaxGunSwaySpeed.Get();
}

void FPSController::SetAimArea(int minX, int maxX, int minY, int maxY) noexcept {
    // The X limits bound the yaw, rotY, and the Y limits bound the pitch, rotX: the letters name
    // screen directions here, but rotation axes in the angles.
    minimumX = static_cast<float>(minX);
    maximumX = static_cast<float>(maxX);
    minimumY = static_cast<float>(minY);
    maximumY = static_cast<float>(maxY);
}

void FPSController::ResetAimArea() noexcept {
    minimumX = baseMinimumX;
    maximumX = baseMaximumX;
    minimumY = baseMinimumY;
    maximumY = baseMaximumY;
}

void FPSController::ResetToDefault() {
    Weapon::PostShoot.Remove(*this, &FPSController::ResetAimArea);
    transform().SetLocalRotation(originalRotation);
    // The targets are cleared with the angles; otherwise the smoothing would pull the view back
    // towards the old aim.
    rotY = rotX = rotYTemp = rotXTemp = 0;
    mouseDirection = engine::Vector2::zero();
    qteRotateEnabled = false;
    Noise = false;
    ResetAimArea();
}

// --- aim input ---

bool FPSController::CanAim() const noexcept {
    // With only aimEnabled off, new input is refused but ApplyRotation still turns the view, so a
    // movement under way can settle.
    return GameController::inGameControlActive && aimEnabled;
}

void FPSController::Aim(engine::Vector2 direction) {
    if (!CanAim()) {
        StopFollower();
        mouseDirection = engine::Vector2::zero();
        return;
    }
    mouseDirection = direction;
    Follow::AimMoved(mouseDirection);
    if (TutorialWantsAim(mouseDirection)) GameGUI::TutorialAimAtTarget();
}

void FPSController::AimGamePad(engine::Vector2 direction) {
    if (!CanAim()) {
        StopFollower();
        gamePadDir = engine::Vector2::zero();
        return;
    }
    // The flipped y matches the signs in UpdateTargets, which adds the pad's y but subtracts the
    // touch y: an input of y = 1 lowers rotXTemp either way.
    gamePadDir = {direction.x, -direction.y};
    Follow::AimMoved(gamePadDir);
    if (TutorialWantsAim(gamePadDir)) GameGUI::TutorialAimAtTarget();
}

// --- angles ---

void FPSController::SetRotationY(float angle) {
    // Brings an angle given as 0 to 360 into signed limits: with a maximum of 60, 350 becomes -10
    // rather than being clamped to 60.
    if (angle > maximumX) angle -= 360;
    angle = GlobalHelper::ClampAngle(angle, minimumX, maximumX);
    // Angle and target are set together, so the view jumps there without smoothing.
    rotY = rotYTemp = angle;
    transform().SetLocalRotation(originalRotation *
                                 engine::Quaternion::AngleAxis(rotY, engine::Vector3::up()));
}

// --- QTE ---

void FPSController::StopQTERotating() {
    StopFollower();
    mouseDirection = gamePadDir = engine::Vector2::zero();
    float yaw = transform().localEulerAngles().y;
    // The same unwrapping as in SetRotationY: 340 with a maximum of 60 becomes -20.
    if (yaw > maximumX) yaw -= 360;
    rotY = rotYTemp = yaw;
    const HeroAim* hero = heroAim.Get();
    // Pitch is read from HeroAim because this object's own rotation carries only the yaw.
    rotX = rotXTemp = hero != nullptr ? hero->xAngle : 0;
}

void FPSController::DisableQteRotation() {
    // Takes over the angles the QTE left before the frame steps resume; otherwise the view would
    // swing back to where it was before.
    StopQTERotating();
    qteRotateEnabled = false;
}

void FPSController::Rotate(engine::Quaternion startRot, engine::Vector3 target, float t) {
    const engine::Transform* holder = weaponHolder.Get();
    engine::Vector3 toTarget = target - (holder != nullptr ? holder->position() : transform().position());
    // Dropping the height keeps the turn level, however high or low the target lies.
    toTarget.y = 0;
    transform().SetRotation(
        engine::Quaternion::Lerp(startRot, engine::Quaternion::LookRotation(toTarget), t));
}

// --- views ---

void FPSController::StartFPSCameraDeathAnimation(std::string_view name) {
    if (auto* clips = fpsCameraAnimation.Get()) clips->Play(name);
}

void FPSController::SetGunVisible(bool visible) {
    engine::Camera* gunView = CameraHolder::gunCamera.Get();
    // A QTE hides the gun view and nothing brings it back while it runs.
    if (gunView == nullptr || (QTEManager::IsActive() && visible)) return;
    gunView->SetEnabled(visible);
}

// --- the frame's steps ---

void FPSController::UpdateSway() {
    CamSway* sway = swayController.Get();
    if (!Noise) {
        if (sway != nullptr) sway->m_SwaySpeed = 0;
        noiseValue = engine::Vector2::zero();
        return;
    }
    if (const Weapon* weapon = Weapon::instance.Get(); weapon != nullptr && sway != nullptr) {
        // Sway speed follows the zoom, from minGunSwaySpeed at the weapon's least zoom to
        // maxGunSwaySpeed at its greatest.
        sway->m_SwaySpeed =
            GlobalHelper::ConvertRange(weapon->minimalZoom, static_cast<float>(weapon->gun.maxZoom),
                                       minGunSwaySpeed, maxGunSwaySpeed, weapon->CurrentZoom());
    }
    const engine::Vector2 noise = sway != nullptr ? sway->noise : engine::Vector2::zero();
    // Only the change in sway is added to the targets, since they accumulate: samples of 0.2 and
    // then 0.5 add 0.3, not another 0.5.
    noiseValue = noise - lastNoiseValue;
    lastNoiseValue = noise;
}

void FPSController::UpdateTargets() {
    // Measured before the time scaling below, because the dead zone applies to the raw stick
    // deflection.
    const float padLength = gamePadDir.magnitude();
    const float dt = TimeStep();
    // Scales the stored direction itself, so input fades unless it is set again: 10 at a step of
    // 0.02 becomes 0.2, and 0.004 in the next frame.
    mouseDirection = mouseDirection * dt;
    gamePadDir = gamePadDir * dt;
    const float k = fovSensitivityMod;
    if (padLength > kPadDeadZone) {
        // The pad wins the frame: the touch input is ignored.
        rotYTemp += padSensitivityX * gamePadDir.x * k + noiseValue.x;
        rotXTemp += padSensitivityY * gamePadDir.y * k - kPitchSwayShare * noiseValue.y;
    } else {
        rotYTemp += sensitivityX * mouseDirection.x * k + noiseValue.x;
        rotXTemp += kPitchSwayShare * noiseValue.y - sensitivityY * mouseDirection.y * k;
    }
}

void FPSController::SmoothAndLimit() {
    // Half the remaining distance each frame, whatever the frame time.
    rotY = engine::Mathf::Lerp(rotY, rotYTemp, kSmoothing);
    rotX = engine::Mathf::Lerp(rotX, rotXTemp, kSmoothing);
    // The part of the turn still outstanding, taken before the limits: halfway from 0 to a target
    // of 10 it is -5.
    lastRotChange = {rotX - rotXTemp, rotY - rotYTemp};
    if (rotY >= 360 || rotY <= -360) rotY = rotYTemp = 0;
    rotY = GlobalHelper::ClampAngle(rotY, minimumX, maximumX);
    // The target is limited as well. If it could run on to 80 past a limit of 60, the player would
    // have to undo those 20 before the view moved back.
    rotYTemp = GlobalHelper::ClampAngle(rotYTemp, minimumX, maximumX);
    rotX = GlobalHelper::ClampAngle(rotX, minimumY, maximumY);
    rotXTemp = GlobalHelper::ClampAngle(rotXTemp, minimumY, maximumY);
}

void FPSController::ApplyRotation() {
    // stunY is added only on the way out, so it never builds up in rotX. Pitch is passed on even
    // while control is off.
    if (auto* hero = heroAim.Get()) hero->Aim(rotX + stunY);
    if (GameController::inGameControlActive) {
        transform().SetLocalRotation(originalRotation *
                                     engine::Quaternion::AngleAxis(rotY, engine::Vector3::up()));
        return;
    }
    // Nothing queued while control was off may turn the view later.
    mouseDirection = gamePadDir = engine::Vector2::zero();
    rotYTemp = rotY;
    rotXTemp = rotX;
}

float FPSController::TimeStep() {
    const auto* smoother = Vexmo::TimeSmoother::Instance();
    // Without a smoother, input is scaled to nothing, but the sway, which is not scaled by time,
    // still moves the targets.
    return smoother != nullptr ? smoother->SmoothDeltaTime() : 0;
}

void FPSController::StopFollower() {
    Follow::AimMoved(engine::Vector2::zero());
}
