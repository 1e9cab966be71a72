#pragma once
// Orders enemies by their distance to the player, nearest first.

#include "game/enemy/nav_point_enemy_controller.h"

struct NavPointEnemyComparer {
    // 1 when x is farther, -1 when nearer, 0 at the same distance.
    [[nodiscard]] static int Compare(NavPointEnemyController& x, NavPointEnemyController& y) {
        const float dx = x.GetDistanceToPlayer();
        const float dy = y.GetDistanceToPlayer();
        return dx > dy ? 1 : (dx < dy ? -1 : 0);
    }
};
