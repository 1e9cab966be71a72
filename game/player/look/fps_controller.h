#pragma once
// The first-person look: turns the player's aim input (a touch direction and
// a gamepad direction each frame) into the rig's yaw and the hero arm's
// pitch, smoothed towards target angles by half the remaining distance each
// frame, kept inside the look limits, with the rifle's sway added while the
// scope is up. A QTE may take the rotation over. Angles are degrees; "X"
// limits bound the yaw, "Y" limits the pitch.

#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/fx/camera/cam_sway.h"
#include "game/sequences/hero_aim.h"

class FPSController final : public engine::Component, public IReset {
public:
    static constexpr float kPadDeadZone = 0.1f;  // length of the pad direction
    static constexpr float kSmoothing = 0.5f;    // share of the remaining angle taken each frame
    static constexpr float kPitchSwayShare = 0.4f;

public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void OnFirstFrame() override;
    void FrameUpdate() override;

public:  // set-up
    void Init();
    void RefreshSensitivity();
    void SetSensitivityFOV(float desiredFOV) noexcept { fovSensitivityMod = desiredFOV; }
    void SetAimArea(int minX, int maxX, int minY, int maxY) noexcept;
    void ResetAimArea() noexcept;
    void ResetToDefault() override;

public:  // aim input of this frame
    [[nodiscard]] bool CanAim() const noexcept;
    void EnableAim() noexcept { aimEnabled = true; }
    void DisableAim() noexcept { aimEnabled = false; }
    void Aim(engine::Vector2 direction);         // touch: tenths of an inch this frame
    void AimGamePad(engine::Vector2 direction);  // raw stick values

public:  // angles
    void SetRotationY(float angle);
    [[nodiscard]] float GetRotationX() const noexcept { return rotX; }
    [[nodiscard]] float GetRotationY() const noexcept { return rotY; }
    [[nodiscard]] engine::Vector2 GetLastRot() const noexcept { return lastRotChange; }
    void Stun(float val) noexcept { stunY = val; }

public:  // QTE
    void ForceQteRotation() noexcept { qteRotateEnabled = true; }
    void StopQTERotating();
    void DisableQteRotation();
    void Rotate(engine::Quaternion startRot, engine::Vector3 target, float t);

public:  // views
    void StartFPSCameraDeathAnimation(std::string_view name);
    void SetGunVisible(bool visible);

public:  // the look controller of the running mission
    static inline engine::Ref<FPSController> instance;
    static void ResetForTesting() noexcept { instance = {}; }

public:  // input of this frame
    engine::Vector2 mouseDirection;
    engine::Vector2 gamePadDir;
    float fovSensitivityMod = 1;  // degrees of field of view

public:  // sensitivities: degrees per input unit per degree of field of view
    float sensitivityX = 50, sensitivityY = 50;
    float padSensitivityX = 5, padSensitivityY = 5;

public:  // limits
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float baseMinimumX = -360, baseMaximumX = 360, baseMinimumY = -60, baseMaximumY = 60;

public:  // sway
    engine::Vector2 noiseValue;
    engine::Vector2 lastNoiseValue;
    bool Noise = false;  // on while scoped
    float minGunSwaySpeed = 0, maxGunSwaySpeed = 0;

public:  // scene links
    engine::Ref<HeroAim> heroAim;
    engine::Ref<engine::Animation> fpsCameraAnimation;
    engine::Ref<CamSway> swayController;
    engine::Ref<engine::Transform> weaponHolder;

public:                                // state
    float rotY = 0, rotX = 0;          // actual yaw and pitch
    float rotYTemp = 0, rotXTemp = 0;  // target yaw and pitch
    engine::Quaternion originalRotation = engine::Quaternion::identity();
    float stunY = 0;  // pitch added for the hero arm only
    bool qteRotateEnabled = false;
    engine::Vector2 lastRotChange;  // (pitch - target pitch, yaw - target yaw) after the smoothing
    bool aimEnabled = true;

private:
    void UpdateSway();
    void UpdateTargets();
    void SmoothAndLimit();
    void ApplyRotation();
    [[nodiscard]] static float TimeStep();
    void StopFollower();
};
