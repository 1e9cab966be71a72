/*
 * Turns weapon and enemy events into camera motion. Event listeners start routines by name, and
 * each routine hands CurveRoutine a body that evaluates curves at the current t and writes a field
 * of view or a local position. The strengths, the gun's transform and its rest position are cached
 * by init, so the weapon's init event has to come before the first shot or shake for them to be
 * filled. KillCam is shared by the kill-cam and death shakes as their current target.
 */
#include "game/fx/shake/shake_fps_camera.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/time_manager.h"
#include "game/data/player_data.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/fx/shake/fps_camera_access.h"
#include "game/player/weapon.h"
#include "game/sequences/dino_camera_look.h"

namespace {

bool GlobalRuns() {
    // Without a time manager the timeline counts as running, so shakes still play out instead of
    // holding at one t forever.
    const TimeManager* time = TimeManager::Instance();
    return time == nullptr || time->IsGlobalTimeActive();
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

// ---- engine callbacks ----

void ShakeFPSCamera::OnActivated() {
    // Each Add here needs its matching Remove in OnDeactivated, so that an inactive object starts
    // no shakes.
    Weapon::PostShoot.Add(*this, &ShakeFPSCamera::shoot);
    Weapon::InitEvent.Add(*this, &ShakeFPSCamera::init);
    DinoCameraLook::KillCamStartedEvent.Add(*this, &ShakeFPSCamera::KillCamStart);
    EnemyEventReceiver::ShakeDeathEvent.Add(*this, &ShakeFPSCamera::ShakeDeath);
}

void ShakeFPSCamera::OnDeactivated() {
    Weapon::PostShoot.Remove(*this, &ShakeFPSCamera::shoot);
    Weapon::InitEvent.Remove(*this, &ShakeFPSCamera::init);
    DinoCameraLook::KillCamStartedEvent.Remove(*this, &ShakeFPSCamera::KillCamStart);
    EnemyEventReceiver::ShakeDeathEvent.Remove(*this, &ShakeFPSCamera::ShakeDeath);
}

void ShakeFPSCamera::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // These names must match the strings the listeners pass to StartRoutine.
    table.Add("shootIE", &ShakeFPSCamera::shootIE);
    table.Add("KillCamIE", &ShakeFPSCamera::KillCamIE);
    table.Add("ShakeDeathIE", &ShakeFPSCamera::ShakeDeathIE);
    table.Add("ShakeDeathIEFake", &ShakeFPSCamera::ShakeDeathIEFake);
}

// ---- listeners ----

void ShakeFPSCamera::shoot() {
    const Weapon* weapon = Weapon::instance.Get();
    if (weapon != nullptr && weapon->zoomStatus() == ZoomStatus::UnZoomed) {
        engine::Log("[ShakeFPSCamera] hip-shot kick on " + gameObject().name());
        StartRoutine("shootIE");
    }
    if (engine::Animation* clip = Zoom.Get()) clip->Play();
}

void ShakeFPSCamera::init() {
    // Strengths are worked out once per weapon init, not per shot, so a changed screen shape or
    // edited scene value takes effect at the next init.
    fov = getFov();
    fovKillCam = getFovKillCam();
    fovDeath = getfovDeath();
    Weapon* weapon = Weapon::instance.Get();
    WeaponGM = weapon != nullptr ? &weapon->transform() : nullptr;
    // The gun's resting place: the death shake offsets the gun from here and puts it back here at
    // the end.
    if (const engine::Transform* gun = WeaponGM.Get()) startPos = gun->localPosition();
}

void ShakeFPSCamera::KillCamStart() {
    engine::Log("[ShakeFPSCamera] the kill camera's shake on " + gameObject().name());
    StartRoutine("KillCamIE");
}

void ShakeFPSCamera::ShakeDeath() {
    engine::Log("[ShakeFPSCamera] the death shake on " + gameObject().name());
    StartRoutine("ShakeDeathIE");
}

void ShakeFPSCamera::ShakeDeathFake() {
    StartRoutine("ShakeDeathIEFake");
}

// ---- strengths ----

float ShakeFPSCamera::AspectFactor() {
    // Maps the aspect ratio to 0 at 1.333 (4:3) and 1 at 1.777 (16:9). A 1.6 screen gives 0.267 /
    // 0.444, about 0.6; narrower or wider screens are clamped to the ends.
    return std::clamp((Device::ScreenAspectRaw() - 1.333f) / 0.444f, 0.0f, 1.0f);
}

float ShakeFPSCamera::getFov() const {
    int group = 0;
    // The debug gun wins only when its id is in 1..14; otherwise the weapon in hand decides, and
    // the saved equipment is the last resort.
    if (DebugMode && GunID >= 1 && GunID <= kGunGroups) {
        group = GunID;
    } else if (const Weapon* weapon = Weapon::instance.Get()) {
        group = weapon->gun.gunID;
    } else {
        // The saved group counts from 0 while the tables' groups count from 1, hence the added 1.
        group = PlayerData::equippedGunGroup() + 1;
    }
    // Groups outside 2..14 take group 1's pair.
    const size_t pair = group >= 2 && group <= kGunGroups ? static_cast<size_t>(group - 1) : 0;
    // Group 5 reads index 4 of both tables. With 0.4 and 0.8 there and a factor of 0.5, the
    // strength is 0.6.
    return Lerp(CurveShootWeapon_4_3[pair], CurveShootZoomWeapon_16_9[pair], AspectFactor());
}

float ShakeFPSCamera::getFovKillCam() const {
    return Lerp(KillCam_4_3, KillCam_16_9, AspectFactor());
}

float ShakeFPSCamera::getfovDeath() const {
    return Lerp(KillCamBig_4_3, KillCamBig_16_9, AspectFactor());
}

// ---- routines ----

template <class Body>
engine::Routine ShakeFPSCamera::CurveRoutine(float length, Body body) {
    // The body runs before t advances, so it sees 0 first and never 1: with a length of 1 s and
    // frames of 0.25 s it gets 0, 0.25, 0.5 and 0.75. While the timeline is stopped it still runs
    // each frame with the same t, which holds the offset. Whatever must be exact at the end has to
    // be set after the routine.
    float t = 0;
    while (t < 1) {
        body(t);
        // A length of 0 ends after one step instead of dividing by zero.
        if (GlobalRuns()) t += length > 0 ? engine::Time::deltaTime() / length : 1.0f;
        co_await engine::NextFrame{};
    }
}

engine::Routine ShakeFPSCamera::shootIE() {
    engine::Routine steps = CurveRoutine(defaultCurveShootTime, [this](float t) {
        // Computed from the configured field of view on each step, so successive kicks don't add
        // up.
        FpsCameraAccess::SetFirstPersonFov(Global::fpsCameraFOV() + fov * defaultCurveShootFPS.Evaluate(t));
        if (engine::Camera* gunView = FpsCameraAccess::GunViewCamera()) {
            const Weapon* weapon = Weapon::instance.Get();
            const float base = weapon != nullptr ? weapon->gunCamBaseFov : gunView->fieldOfView;
            gunView->fieldOfView = defaultCurveShootCamera.Evaluate(t) * fov + base;
        }
    });
    co_await steps;
}

engine::Routine ShakeFPSCamera::KillCamIE() {
    const DinoCameraLook* look = DinoCameraLook::Instance.Get();
    // Looked up once at the start; the body tests the handle again on every step because the
    // camera may be destroyed while the routine waits between frames.
    KillCam = look != nullptr ? look->shake.Get() : nullptr;
    engine::Routine steps = CurveRoutine(defaultCurveShootKillTime, [this](float t) {
        if (engine::Transform* shaken = KillCam.Get()) {
            shaken->SetLocalPosition({fovKillCam * defaultCurveShootKillCamX.Evaluate(t),
                                      fovKillCam * defaultCurveShootKillCamY.Evaluate(t), 0});
        }
    });
    co_await steps;
    KillCam = {};
}

engine::Routine ShakeFPSCamera::ShakeDeathIE() {
    // Distance and size are passed by value, so a later hit doesn't change a shake already
    // running.
    return DeathShake(EnemyDetect::lastHitDistance, EnemyDetect::lastboundsSize);
}

engine::Routine ShakeFPSCamera::ShakeDeathIEFake() {
    // Same shake, but fed from the detector's hitDistance and boundsSize instead of the last-hit
    // pair.
    return DeathShake(EnemyDetect::hitDistance, EnemyDetect::boundsSize);
}

engine::Routine ShakeFPSCamera::DeathShake(float distance, float size) {
    if (const DinoCameraLook* look = DinoCameraLook::Instance.Get()) KillCam = look->shake.Get();
    engine::Routine steps = CurveRoutine(defaultCurveShootKillBigTime, [this, distance, size](float t) {
        // Beyond the maximum distance the shake has no strength, and a maximum of zero or less is
        // caught before the division. A kill at 15 with a maximum of 60 reads the force curve at
        // 0.25.
        const float k = distance > maxDistanceShakeDeath || !(maxDistanceShakeDeath > 0)
                            ? 0.0f
                            : force.Evaluate(distance / maxDistanceShakeDeath);
        // All factors multiply, so a zero in one cancels the shake: 0.5 strength, curve 1, force
        // 0.5, size 4 and boundsForce 0.1 give an offset of 0.1.
        const float x = fovDeath * defaultCurveShootKillBigCamX.Evaluate(t) * k * size * boundsForce;
        const float y = fovDeath * defaultCurveShootKillBigCamY.Evaluate(t) * k * size * boundsForce;
        if (engine::Transform* gun = WeaponGM.Get()) {
            // The gun moves against the camera and on other axes: the x offset lowers it in y and
            // the y offset pulls it back in z. An x of 0.1 with weaponForce 2 gives -0.2 in y.
            gun->SetLocalPosition(startPos + engine::Vector3(0, -x * weaponForce, -y * weaponForce));
        }
        if (engine::Transform* camera = FpsCameraAccess::FirstPersonTransform())
            camera->SetLocalPosition({x, y, 0});
        if (engine::Transform* shaken = KillCam.Get()) shaken->SetLocalPosition({x, y, 0});
    });
    co_await steps;
    // The last step ran with t below 1, so the gun may still be off its place.
    if (engine::Transform* gun = WeaponGM.Get()) gun->SetLocalPosition(startPos);
    KillCam = {};
}
