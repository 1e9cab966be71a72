#pragma once
// The first-person camera set-up's answers to game events, each a curve over
// t in 0..1: a field-of-view kick when a shot is fired from the hip (strength
// by gun group and screen shape), the gun's zoom clip on every shot, a shake
// of the kill-cam death camera as it starts, and a death shake when a killed
// enemy's fall lands (by the kill's size and distance). The shakes hold their
// offsets while the Global timeline is stopped.

#include <array>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

class ShakeFPSCamera final : public engine::Component {
public:
    static constexpr int kGunGroups = 14;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // listeners and commands
    void shoot();
    void init();
    void KillCamStart();
    void ShakeDeath();
    void ShakeDeathFake();

public:  // strengths for the gun and screen in use
    [[nodiscard]] float getFov() const;
    [[nodiscard]] float getFovKillCam() const;
    [[nodiscard]] float getfovDeath() const;

public:  // the routines, started by name
    engine::Routine shootIE();
    engine::Routine KillCamIE();
    engine::Routine ShakeDeathIE();
    engine::Routine ShakeDeathIEFake();

public:  // set in the scene
    engine::Ref<engine::Animation> Zoom;
    engine::AnimationCurve defaultCurveShootFPS;
    engine::AnimationCurve defaultCurveShootCamera;
    float defaultCurveShootTime = 0;
    engine::AnimationCurve defaultCurveShootKillCamX;
    engine::AnimationCurve defaultCurveShootKillCamY;
    float defaultCurveShootKillTime = 0;
    float KillCam_4_3 = 0.5f;
    float KillCam_16_9 = 0.5f;
    engine::AnimationCurve defaultCurveShootKillBigCamX;
    engine::AnimationCurve defaultCurveShootKillBigCamY;
    engine::AnimationCurve force;
    float boundsForce = 0;
    float weaponForce = 0;
    float maxDistanceShakeDeath = 0;
    float defaultCurveShootKillBigTime = 0;
    float KillCamBig_4_3 = 0.5f;
    float KillCamBig_16_9 = 0.5f;
    bool DebugMode = false;
    int GunID = 0;
    // Per gun group 1..14: the shot-kick strength on 4:3 and on 16:9 screens.
    std::array<float, kGunGroups> CurveShootWeapon_4_3{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                                       0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::array<float, kGunGroups> CurveShootZoomWeapon_16_9{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                                            0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};

public:                                      // state
    engine::Ref<engine::Transform> KillCam;  // what the kill-cam or death shake moves now
    float fov = 0;
    float fovKillCam = 0;
    float fovDeath = 0;
    engine::Vector3 startPos;
    engine::Ref<engine::Transform> WeaponGM;

private:
    // One shake routine's clock: the body runs for the current t, which moves
    // on only while the Global timeline runs.
    template <class Body>
    engine::Routine CurveRoutine(float length, Body body);
    engine::Routine DeathShake(float distance, float size);
    [[nodiscard]] static float AspectFactor();
};
