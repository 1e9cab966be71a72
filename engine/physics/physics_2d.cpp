/*
 * Answers 2D ray and point queries by testing the colliders of the current physics scene in
 * joining order. ForEachCandidate applies the shared filters, and each query's function decides
 * whether the search goes on.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

// The function returns true to end the search. Raycast returns false throughout, as a later
// collider may be nearer, while OverlapPoint stops at its first match.
template <class F>
void ForEachCandidate(int layerMask, F&& f) {
    PhysicsScene* scene = PhysicsScene::Find();
    if (scene == nullptr) return;
    for (const Ref<Collider2D>& entry : scene->Colliders2D()) {
        Collider2D* collider = entry.Get();
        if (collider == nullptr || !collider->TakesPart()) continue;
        if (!LayerMask::Contains(layerMask, collider->gameObject().layer())) continue;
        if (collider->isTrigger && !Physics2D::queriesHitTriggers()) continue;
        if (f(*collider)) return;
    }
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D best;
    // The negated test refuses NaN as well as negative distances; 0 stays valid.
    if (!(distance >= 0)) return best;
    const Vector2 unit = direction.normalized();
    float reach = distance;
    ForEachCandidate(layerMask, [&](Collider2D& collider) {
        const auto hit = engine::Raycast(collider.WorldShape(), origin, unit, reach);
        if (!hit || (best && hit->distance >= best.distance)) return false;
        best.point = origin + unit * hit->distance;
        best.normal = hit->normal;
        best.distance = hit->distance;
        // A hit at 3 on a cast of 12 gives 0.25. Casts of zero or infinite length have no
        // meaningful share and report 0, which also avoids 0 / 0.
        best.fraction = distance < Mathf::Infinity && distance > 0 ? hit->distance / distance : 0.0f;
        best.hitCollider = &collider;
        reach = hit->distance;
        return false;
    });
    return best;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* found = nullptr;
    ForEachCandidate(layerMask, [&](Collider2D& collider) {
        if (!collider.WorldShape().Contains(point)) return false;
        found = &collider;
        return true;
    });
    return found;
}

}  // namespace engine
