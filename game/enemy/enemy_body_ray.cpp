#include "game/enemy/enemy_body_ray.h"

#include "engine/core/game_object.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"

namespace {

// The mesh's own link when its set-up found the controller, else the
// controller above the mesh's root (body meshes hang under the enemy).
NavPointEnemyController* EnemyOf(const DRCHitInfo& hit) {
    const DRCM* mesh = hit.drcmObject.Get();
    if (mesh == nullptr) return nullptr;
    if (NavPointEnemyController* linked = mesh->enemyController.Get()) return linked;
    const engine::Transform* root = mesh->rootTransform.Get();
    const engine::GameObject& object = root != nullptr ? root->gameObject() : mesh->gameObject();
    return object.GetComponentInParent<NavPointEnemyController>();
}

}  // namespace

std::optional<EnemyBodyHit> CastEnemyBodyRay(engine::Vector3 origin, engine::Vector3 direction,
                                             float distance) {
    if (distance <= 0) return std::nullopt;
    DRCHitInfoRef hit;
    if (!DRCS::RayCastAllBody(DRCRay(origin, direction), distance, hit, false) || !hit) return std::nullopt;
    // The record is the mesh's scratch, rewritten by its next cast: read it now.
    EnemyBodyHit body;
    body.distance = hit->hitDistance;
    body.isCollider = hit->hitObjectType == ObjectType::Collider;
    body.enemy = EnemyOf(*hit);
    return body;
}
