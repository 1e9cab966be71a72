#include "game/enemy/enemy_body_ray.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/enemy/nav_point_enemy_controller.h"

std::optional<EnemyBodyHit> CastEnemyBodyRay(engine::Vector3 origin, engine::Vector3 direction,
                                             float distance) {
    if (distance <= 0) return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, distance)) return std::nullopt;
    engine::GameObject* object = hit.gameObject();
    NavPointEnemyController* enemy =
        object ? object->GetComponentInParent<NavPointEnemyController>() : nullptr;
    // Anything that is not an enemy is the obstacle that hides what lies behind it.
    if (!enemy) return std::nullopt;
    return EnemyBodyHit{hit.distance, enemy, false};
}
