#pragma once
// An enemy's sounds: its players by size group, the model's animation-event
// receiver and its step effect.

namespace engine {
class GameObject;
}
class EnemyAnimatorNew;

namespace content {

// `id` is the enemy kind (zombie variants from 101).
void BuildEnemySoundRig(engine::GameObject& root, engine::GameObject& model, EnemyAnimatorNew& animator,
                        int id);

}  // namespace content
