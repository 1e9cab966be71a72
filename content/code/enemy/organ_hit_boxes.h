#pragma once
// An enemy organ's collider hit box: the organ's sphere as a trigger that no
// cast of the game meets, carrying the component of its zone.

namespace engine {
class GameObject;
}
class NavPointEnemyController;

namespace content {

// `organ` is one of the enemy's organ markers, tagged with its zone's name.
void AddOrganHitBox(engine::GameObject& organ, NavPointEnemyController& enemy);

}  // namespace content
