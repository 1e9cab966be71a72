#pragma once
// A gun model's own bullet: the mover its muzzle flash names, waiting at the
// barrel's end, with the animator that takes its flight's cues.

namespace engine {
class GameObject;
}
class BulletController;

namespace content {

// Under the muzzle flash's holder, at its place.
BulletController& BuildGunBullet(engine::GameObject& muzzleFlashHolder);

}  // namespace content
