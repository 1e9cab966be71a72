#pragma once
// The light cast on the ground under an enemy's heart, which follows the
// heart across the ground as the body moves and keeps its own height.

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// `enemy` is an enemy's root whose properties already list their organs.
void PlaceHeartProjector(engine::GameObject& enemy);

}  // namespace content
