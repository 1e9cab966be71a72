/*
 * Moves a bullet or grenade, looks for hits by sweeping a sphere from its last position to its
 * current one, and turns them into messages, effects and read-outs. Init has to come before the
 * first frame, because it stores the type, radius, speed and start of the first sweep.
 * OnFirstFrame then starts the lifetime routine, which in turn starts the sweeps. A bullet applies
 * every record of the sweep that hits; a grenade explodes once, set off by a sweep, a physics
 * contact or the end of its lifetime.
 */
#include "game/tools/raycast/projectile.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/demo_weapon_steps.h"
#include "game/tools/raycast/drcd.h"
#include "game/tools/raycast/ui_manager.h"

void Projectile::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    // Both routines are started by name, so these strings must match the ones given to
    // StartRoutine.
    table.Add("ProjectileUpdate", &Projectile::ProjectileUpdate);
    table.Add("DestroyOnCollision", &Projectile::DestroyOnCollision);
}

void Projectile::Init(float radius, float speed, bool physicsProj, bool useGravity, ProjectileType type) {
    projectileType = type;
    if (type == ProjectileType::bullet || type == ProjectileType::grenade) {
        rBody = physicsProj;
        sphereRadius = radius;
        sphereSpeed = speed;
        auto& body = gameObject().AddComponent<engine::Rigidbody>();
        if (rBody) {
            body.useGravity = useGravity;
            body.collisionDetectionMode = static_cast<engine::CollisionDetectionMode>(detectionMode);
            // A velocity change ignores mass, so a body at rest leaves at exactly the given speed.
            body.AddForce(transform().forward() * speed, engine::ForceMode::VelocityChange);
            // The first sweep starts one unit behind the muzzle, so a target touching it is found.
            oldPos = transform().position() - transform().forward();
        }
    }
    // May find nothing; each use tests the reference, so a scene without a UIManager only loses
    // the read-outs.
    uiManager = engine::FindObjectOfType<UIManager>();
}

void Projectile::OnFirstFrame() {
    StartRoutine(StartSequence());
}

engine::Routine Projectile::StartSequence() {
    gameObject().SetLayer(kProjectileLayer);
    StartRoutine("ProjectileUpdate");
    engine::Transform& t = transform();
    if (t.childCount() > 0) {
        if (auto* renderer = t.GetChild(0)->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    }
    co_await engine::WaitSeconds{destroyAfter};
    // A grenade that has met nothing goes off where it is; one that has already exploded is
    // stopped by ExplodeOnce.
    if (projectileType == ProjectileType::grenade) ExplodeOnce(transform().position());
    gameObject().SetActive(false);
    engine::Destroy(gameObject());
}

engine::Routine Projectile::ProjectileUpdate() {
    std::vector<DRCHitInfoRef> hits;
    while (true) {
        engine::Transform& t = transform();
        if (!rBody) {
            // Without physics the sweep covers the step made here: at speed 50 and a frame of 0.02
            // seconds, that is 1 unit along the projectile's own forward axis.
            oldPos = t.position();
            t.Translate(engine::Vector3::forward() * (sphereSpeed * engine::Time::deltaTime()),
                        engine::Space::Self);
        }
        hits.clear();
        // A true result must come with at least one record, because the grenade branch reads the
        // first.
        if (Sweep(hits)) break;
        // Physics moves the body between frames, so the next sweep starts where this one ended. A
        // gap between sweeps would let a fast projectile pass through a mesh unnoticed.
        if (rBody) oldPos = t.position();
        co_await engine::NextFrame{};
    }
    if (projectileType == ProjectileType::bullet) {
        ApplyBulletHits(hits);
    } else if (projectileType == ProjectileType::grenade) {
        // The nearest hit of the sweep; the later ones of the same sweep change nothing.
        ExplodeOnce(hits.front()->hitPoint);
    }
    // A bullet that is kept stays until its lifetime ends, but the sweep loop is over, so it
    // applies no second round of hits.
    if (destroyProjectile) {
        SetEnabled(false);
        engine::Destroy(gameObject());
    }
}

bool Projectile::Sweep(std::vector<DRCHitInfoRef>& hits) const {
    const engine::Vector3 current = transform().position();
    if (useGroupsIDs) return DRCS::SphereCast(sphereRadius, oldPos, current, hits, groupsIDs);
    return DRCS::SphereCast(sphereRadius, oldPos, current, hits);
}

void Projectile::ApplyBulletHits(const std::vector<DRCHitInfoRef>& hits) {
    for (const DRCHitInfoRef& record : hits) {
        if (!record) continue;
        // The record travels with the message, so the receiver learns where and what was hit.
        if (engine::GameObject* target = record->hitObject.Get()) target->SendMessage("ApplyDamage", record);
        // Skinned meshes get the blood effect; every other type gets the plain hit effect.
        if (record->hitObjectType != ObjectType::SkinnedMesh) {
            raycastdemo::SpawnCopy(hitPS, record->hitPoint);
        } else {
            raycastdemo::SpawnCopy(bloodPS, record->hitPoint);
        }
        if (createDebugSphere) DRCD::CreateSphere(record->hitPoint, kDebugSphereScale, "HitPoint");
        if (changeObjectsColor) raycastdemo::PaintRandomColor(*record);
    }
    if (UIManager* console = uiManager.Get()) console->PrintHitsInformation(hits);
}

void Projectile::OnCollisionEnter(const engine::Collision& /*collision*/) {
    // Several contacts can arrive for one impact; only the first may start the ending.
    if (collided) return;
    collided = true;
    if (projectileType == ProjectileType::grenade) {
        ExplodeOnce(transform().position());
    } else if (destroyProjectile) {
        StartRoutine("DestroyOnCollision");
    }
}

engine::Routine Projectile::DestroyOnCollision() {
    co_await engine::WaitEndOfFrame{};
    // During the wait the sweep or the lifetime routine may have destroyed the projectile, in
    // which case no effect is spawned.
    if (!IsAlive() || gameObject().IsPendingDestroy()) co_return;
    raycastdemo::SpawnCopy(hitPS, transform().position());
    engine::Destroy(gameObject());
}

void Projectile::ExplodeOnce(engine::Vector3 position) {
    if (exploded) return;
    // Set before the blast, so a trigger that comes in while Explode is sending its messages does
    // not start a second one.
    exploded = true;
    Explode(position);
}

void Projectile::Explode(engine::Vector3 position) {
    std::vector<engine::Ref<DRCM>> meshes;
    const bool found = useGroupsIDs
                           ? DRCS::OverlapSphere(position, kExplosionRadius, meshes, false, false, groupsIDs)
                           : DRCS::OverlapSphere(position, kExplosionRadius, meshes, false, false);
    if (found) {
        std::string text;
        for (const engine::Ref<DRCM>& mesh : meshes) {
            // Tested for each mesh in turn, because an earlier "Kill" may have destroyed a later
            // one.
            engine::Transform* root = mesh ? mesh->rootTransform.Get() : nullptr;
            if (root == nullptr) continue;
            root->gameObject().SendMessage("Kill");
            text += UIManager::kHitPrefix + root->name() + "\n";
        }
        if (UIManager* console = uiManager.Get()) console->PrintHitObjects(text);
    }
    // The clip plays at a point in the world and not from a source on this object, which is
    // destroyed just below.
    if (hit) engine::AudioSource::PlayClipAtPoint(hit, position);
    if (spawnExplosionPS) raycastdemo::SpawnCopy(explosionPS, position);
    // Does not depend on destroyProjectile: a blast ends the projectile either way.
    engine::Destroy(gameObject());
}
