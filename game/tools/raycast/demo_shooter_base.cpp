/*
 * Turns key presses into changes of the shooter's settings, shows each change in a scene label,
 * and launches the projectiles. ReadSwitchKeys calls the same switch methods that DeclareMethods
 * registers by name, so a key and a by-name call take one path. Each launch stamps shootTime,
 * places a copy of its template at the muzzle and hands the copy its radius and speed.
 */
#include "game/tools/raycast/demo_shooter_base.h"

#include "engine/base/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/tools/raycast/demo_weapon_steps.h"
#include "game/tools/raycast/projectile.h"

namespace {
constexpr int kDistanceStep = 10;
}  // namespace

void DemoShooterBase::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("SwitchFireType", &DemoShooterBase::SwitchFireType);
    table.Add("TogglePassTroughWalls", &DemoShooterBase::TogglePassTroughWalls);
    table.Add("ChangeShootingDistane", &DemoShooterBase::ChangeShootingDistane);
    table.Add("ZOOM", &DemoShooterBase::ZOOM);
}

void DemoShooterBase::SwitchFireType() {
    const FireType before = fireType;
    fireType = NextFireType(fireType);
    // The hook runs only on a real change. Projectile wraps to RayCast and calls it; a value past
    // the last member comes back unchanged and does not.
    if (fireType != before) FireTypeSwitched();
    const std::string name = FireTypeName(fireType);
    // A value without a name shows as its number, so 7 reads "7".
    raycastdemo::SetLabelText("FireType", name.empty() ? std::to_string(static_cast<int>(fireType)) : name);
}

void DemoShooterBase::TogglePassTroughWalls() {
    passTroughWalls = !passTroughWalls;
    raycastdemo::SetLabelText("PassingWalls", passTroughWalls ? "Yes" : "No");
}

void DemoShooterBase::ChangeShootingDistane(int step) {
    shootDistance = raycastdemo::SteppedShootDistance(shootDistance, step);
    raycastdemo::SetLabelText("RaycastDistance", engine::ToString(shootDistance));
}

engine::Routine DemoShooterBase::ZOOM() {
    return raycastdemo::ZoomFieldOfView(cam, &zoomed);
}

DRCRay DemoShooterBase::ShotGunRay() const {
    return raycastdemo::PelletRay(cam->transform(), coneAngle);
}

void DemoShooterBase::ReadSwitchKeys() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) SwitchFireType();
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) TogglePassTroughWalls();
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        // From 100, R gives 110 and T gives 90; from 15, T stops at 10. R wins when both go down
        // in one frame.
        ChangeShootingDistane(kDistanceStep);
    } else if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
        ChangeShootingDistane(-kDistanceStep);
    }
}

void DemoShooterBase::LaunchBullet() {
    shootTime = engine::Time::time();
    engine::GameObject& copy =
        engine::Instantiate(*bulletProjectile, bulletPos->position(), bulletPos->rotation());
    // A template without a Projectile still yields a copy, but nothing gives it a speed.
    if (auto* bullet = copy.GetComponent<Projectile>()) {
        bullet->Init(bulletRadius, bulletSpeed, true, false, ProjectileType::bullet);
    }
}

void DemoShooterBase::LaunchGrenade() {
    shootTime = engine::Time::time();
    engine::GameObject& copy =
        engine::Instantiate(*grenadeProjectile, grenadePos->position(), grenadePos->rotation());
    if (auto* grenade = copy.GetComponent<Projectile>()) {
        // Unlike the bullet, the grenade is under gravity, and its type makes it explode instead
        // of applying hits.
        grenade->Init(grenadeRadius, grenadeSpeed, true, true, ProjectileType::grenade);
    }
}
