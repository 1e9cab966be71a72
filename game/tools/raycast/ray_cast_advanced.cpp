/*
 * Runs the same casts as the demo shooter but drops their results. Each frame the held left button
 * is checked against the rate entry of the current fire type, and a due shot stamps shootTime and
 * calls Fire. The grenade is gated by the same shootTime, so it also waits after an ordinary shot.
 */
#include "game/tools/raycast/ray_cast_advanced.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/tools/raycast/demo_weapon_steps.h"

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;
}  // namespace

void RayCastAdvanced::DeclareMethods(engine::MethodTable& table) const {
    DemoShooterBase::DeclareMethods(table);
    // A call by name goes straight to Fire and passes by the rate gate, which sits in
    // ReadFireInput.
    table.Add("Fire", &RayCastAdvanced::Fire);
}

void RayCastAdvanced::FrameUpdate() {
    // Without a camera the cursor is not locked and no key is read either.
    if (!cam) return;
    if (lockCursor) DemoCursor::LockAndHide();
    ReadFireInput();
    ReadSwitchKeys();
}

bool RayCastAdvanced::IsDue(size_t rateEntry) const noexcept {
    // The size is tested first, so a short list gives false instead of a read past its end. The
    // comparison is strict: with shootTime at 10 and an entry of 0.5, a shot is refused at 10.5
    // and allowed just after.
    return rateEntry < fireRates.size() && engine::Time::time() > shootTime + fireRates[rateEntry];
}

void RayCastAdvanced::ReadFireInput() {
    if (engine::Input::GetMouseButton(kLeftButton)) {
        if (IsDue(IsShotgun(fireType) ? kShotgunRateEntry : kRayRateEntry)) {
            shootTime = engine::Time::time();
            Fire();
        }
    } else if (engine::Input::GetMouseButtonDown(kRightButton)) {
        StartRoutine(ZOOM());
    } else if (engine::Input::GetMouseButtonDown(kMiddleButton)) {
        if (grenadeProjectile != nullptr && grenadePos && IsDue(kGrenadeRateEntry)) LaunchGrenade();
    }
}

void RayCastAdvanced::Fire() {
    gameObject().BroadcastMessage("MuzzleShow");
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    switch (fireType) {
        case FireType::RayCast:
            raycastdemo::RayCast(DRCRay::RayCastMainCam(), shootDistance, hit, passTroughWalls, Groups());
            break;
        case FireType::RayCastAll:
            hitsScratch.clear();
            raycastdemo::RayCastAll(DRCRay::RayCastMainCam(), shootDistance, hitsScratch, passTroughWalls,
                                    Groups());
            break;
        case FireType::Shotgun:
        case FireType::ShotgunAll:
            for (int pellet = 0; pellet < shotgunBulletsCount; ++pellet) {
                const DRCRay ray = ShotGunRay();
                if (fireType == FireType::Shotgun) {
                    // The record is reused for each pellet, so it is emptied to start every cast
                    // alike.
                    hit->Clear();
                    raycastdemo::RayCast(ray, shootDistance, hit, passTroughWalls, Groups());
                } else {
                    hitsScratch.clear();
                    raycastdemo::RayCastAll(ray, shootDistance, hitsScratch, passTroughWalls, Groups());
                }
            }
            break;
        case FireType::Projectile:
            // Template and muzzle are tested on the spot, as this weapon has no settings check at
            // creation.
            if (bulletProjectile != nullptr && bulletPos) LaunchBullet();
            break;
    }
}

void RayCastAdvanced::GetClosestBone(DRCMesh* skinnedObject, int triangleIndex,
                                     engine::Vector3 barycentricCoordinate) {
    if (skinnedObject == nullptr) return;
    // Needed only because the query hands the bone back through a reference.
    engine::Transform* bone = nullptr;
    (void)skinnedObject->GetClosestBone(triangleIndex, barycentricCoordinate, bone);
}
