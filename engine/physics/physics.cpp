/*
 * Answers 3D ray casts by testing the ray against the colliders of the current physics scene one
 * after another. ForEachHit normalizes the direction and filters by participation, layer and
 * trigger setting, then hands each remaining collider to the caller's function. Raycast keeps the
 * nearest result and RaycastAll collects and sorts them; the other overloads forward to these two.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

// Calls f(collider, hit) for every collider the ray meets, in joining order.
template <class F>
void ForEachHit(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, F&& f) {
    PhysicsScene* scene = PhysicsScene::Find();
    // With a unit direction the hit distances are lengths in world units, whatever length the
    // caller passed. The test below also refuses a NaN distance.
    const Vector3 unit = direction.normalized();
    if (scene == nullptr || unit == Vector3::zero() || !(maxDistance >= 0)) return;
    for (const Ref<Collider>& entry : scene->Colliders()) {
        Collider* collider = entry.Get();
        if (collider == nullptr || !collider->TakesPart() ||
            !LayerMask::Contains(layerMask, collider->gameObject().layer()))
            continue;
        if (collider->isTrigger && !Physics::queriesHitTriggers()) continue;
        f(*collider, origin, unit, maxDistance);
    }
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    // Cleared first, so that a miss cannot leave the caller's earlier result behind.
    hit = RaycastHit{};
    float reach = maxDistance;
    ForEachHit(origin, direction, maxDistance, layerMask,
               [&](Collider& collider, Vector3 from, Vector3 unit, float /*maxDistance*/) {
                   // The reach shrinks to the best distance so far, so later colliders are asked
                   // only about that stretch. A result at the same distance is still refused
                   // below, which leaves a tie at 5 with the collider that joined earlier.
                   const auto shapeHit = collider.IntersectRay(from, unit, reach);
                   if (!shapeHit || (hit && shapeHit->distance >= hit.distance)) return;
                   hit.point = from + unit * shapeHit->distance;
                   hit.normal = shapeHit->normal;
                   hit.distance = shapeHit->distance;
                   hit.hitCollider = &collider;
                   reach = shapeHit->distance;
               });
    return static_cast<bool>(hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
    std::vector<RaycastHit> hits;
    ForEachHit(origin, direction, maxDistance, layerMask,
               [&](Collider& collider, Vector3 from, Vector3 unit, float reach) {
                   // The reach stays at the full distance here, since farther colliders must be
                   // reported too.
                   const auto shapeHit = collider.IntersectRay(from, unit, reach);
                   if (!shapeHit) return;
                   RaycastHit& hit = hits.emplace_back();
                   hit.point = from + unit * shapeHit->distance;
                   hit.normal = shapeHit->normal;
                   hit.distance = shapeHit->distance;
                   hit.hitCollider = &collider;
               });
    // The hits arrive in joining order, and a stable sort keeps that order among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

}  // namespace engine
