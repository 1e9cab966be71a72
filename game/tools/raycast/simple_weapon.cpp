/*
 * Fires single rays or a fan of them while a key is held and turns each hit into an effect, plus a
 * damage message on skinned meshes. FrameUpdate does the timing and the sound, then calls one of
 * the two fire methods, which cast through DRCS and hand hits to ApplyHit. Calling a fire method
 * by name skips both timing and sound.
 */
#include "game/tools/raycast/simple_weapon.h"

#include <any>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/demo_weapon_steps.h"

void SimpleWeapon::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("RaycastFire", &SimpleWeapon::RaycastFire);
    table.Add("ShotgunFire", &SimpleWeapon::ShotgunFire);
}

void SimpleWeapon::FrameUpdate() {
    if (lockCursor) DemoCursor::LockAndHide();
    if (engine::Input::GetKey(fireKey)) {
        const bool shotgun = weaponType == WeaponType::shotgun;
        // A weapon type outside the two known values fires nothing; the swap key brings it back to
        // quorrel.
        if (!shotgun && weaponType != WeaponType::quorrel) return;
        if (!IsDue(shotgun ? 1 : 0)) return;
        // Both weapons share this stamp. With the default rates, a shotgun blast at 10 followed by
        // a swap lets the first single ray go just after 10.1, not 10.5.
        shootTime = engine::Time::time();
        const std::shared_ptr<engine::AudioClip>& clip = shotgun ? shotgunSFx : quorrelSFx;
        if (clip) engine::AudioSource::PlayClipAtPoint(clip, transform().position());
        if (shotgun) {
            ShotgunFire();
        } else {
            RaycastFire();
        }
    } else if (engine::Input::GetKeyDown(swapWeaponsKey)) {
        weaponType = weaponType == WeaponType::quorrel ? WeaponType::shotgun : WeaponType::quorrel;
    }
}

bool SimpleWeapon::IsDue(size_t rateEntry) const noexcept {
    return rateEntry < fireRates.size() && engine::Time::time() > shootTime + fireRates[rateEntry];
}

void SimpleWeapon::RaycastFire() {
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    if (!DRCS::RayCast(DRCRay::RayCastMainCam(), shootingDistance, hit, false)) return;
    if (hit && hit->hitObject) ApplyHit(*hit);
}

void SimpleWeapon::ShotgunFire() {
    if (shotgunRays < 1) return;
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    for (int ray = 0; ray < shotgunRays; ++ray) {
        // The record is shared by the whole fan, so the last ray's hit is wiped before the next
        // cast.
        hit->Clear();
        // A target met by several rays hears one message per ray.
        if (DRCS::RayCast(ShotGunRay(), shootingDistance, hit, false) && hit) ApplyHit(*hit);
    }
}

DRCRay SimpleWeapon::ShotGunRay() const {
    engine::Camera* main = engine::Camera::main();
    // With no main camera the ray is a default one, and ShotgunFire still casts it.
    if (main == nullptr) return {};
    return raycastdemo::PelletRay(main->transform(), shotgunRaysSpreadAngle);
}

void SimpleWeapon::ApplyHit(const DRCHitInfo& hit) {
    if (hit.hitObjectType == ObjectType::SkinnedMesh) {
        raycastdemo::SpawnCopy(bloodPS, hit.hitPoint);
        if (engine::GameObject* target = hit.hitObject.Get()) SendDamage(*target);
        return;
    }
    // Rigid meshes and colliders both end here: they get the surface effect and no damage message.
    raycastdemo::SpawnCopy(surfaceHitPS, hit.hitPoint);
}

void SimpleWeapon::SendDamage(engine::GameObject& target) const {
    if (damageValue < 1) {
        target.SendMessage(enemyDamageFunction);
    } else {
        // The value travels as an int inside std::any, so a receiver has to read it back as an
        // int.
        target.SendMessage(enemyDamageFunction, std::any(damageValue));
    }
}
