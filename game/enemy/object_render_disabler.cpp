/*
 * Passes the renderer's shown and hidden callbacks to the enemy controller, and does nothing
 * without one.
 */
#include "game/enemy/object_render_disabler.h"

#include "game/enemy/nav_point_enemy_controller.h"

void ObjectRenderDisabler::OnShown() {
    if (NavPointEnemyController* enemy = enemyController.Get()) enemy->BecameVisible();
}

void ObjectRenderDisabler::OnHidden() {
    if (NavPointEnemyController* enemy = enemyController.Get()) enemy->BecameInvisible();
}
