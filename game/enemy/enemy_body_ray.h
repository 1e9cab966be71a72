#pragma once
// The one question the crosshair detection asks of the mesh-cast registry:
// which enemy body does this ray meet first, within the distance, in front
// of any obstacle? The registry answers it from the enemies' body hit meshes,
// nearest enemy to the player first, behind the physics obstacle ray.

#include <optional>

#include "engine/math/vector3.h"

class NavPointEnemyController;

struct EnemyBodyHit {
    float distance = 0;
    NavPointEnemyController* enemy = nullptr;
    bool isCollider = false;  // the ray ended on a plain collider hit box
};

// `direction` is a unit vector.
[[nodiscard]] std::optional<EnemyBodyHit> CastEnemyBodyRay(engine::Vector3 origin, engine::Vector3 direction,
                                                           float distance);
