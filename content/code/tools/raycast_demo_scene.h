#pragma once
// The demo scene of the mesh ray cast ("RayCastDemo"): the shooter with its
// camera, animator, sounds and muzzle, the console and the labels it writes,
// the side menu and crosshair, and demo targets (skinned bodies with bones
// and "body" and "head" zones, a rigid box, plain colliders) that keep the
// messages they hear. Its templates and clips are registered under
// "RayCastDemo/".

#include <memory>

#include "engine/render/mesh.h"

namespace engine {
class Transform;
}  // namespace engine
class DemoShooterBase;

namespace content {

inline constexpr const char* kRayCastDemoScene = "RayCastDemo";

inline constexpr const char* kDemoBulletTemplate = "RayCastDemo/Bullet";
inline constexpr const char* kDemoGrenadeTemplate = "RayCastDemo/Grenade";
inline constexpr const char* kDemoStickerTemplate = "RayCastDemo/Sticker";
inline constexpr const char* kDemoHitTemplate = "RayCastDemo/HitPS";
inline constexpr const char* kDemoBloodTemplate = "RayCastDemo/BloodPS";
inline constexpr const char* kDemoExplosionTemplate = "RayCastDemo/ExplosionPS";
inline constexpr const char* kDemoHitClip = "RayCastDemo/hit";
inline constexpr const char* kDemoAutogunClip = "RayCastDemo/autogun";
inline constexpr const char* kDemoShotgunClip = "RayCastDemo/shotgun";

// Seconds of one pass of the shooter's "Fire" state: the ray types fire once a pass.
inline constexpr float kDemoFireSeconds = 0.1f;

// The demo's ray-cast registry, made before any shooter; then the targets
// (skinned bodies, a rigid box, plain colliders) every demo weapon's scene
// shoots at.
void BuildRayCastDemoRegistry();
void BuildRayCastDemoTargets();
// The demo's bullet and grenade, launched from the two muzzles: a fast small
// sphere and a slow larger one that falls.
void ArmDemoProjectiles(DemoShooterBase& shooter, engine::Transform& bulletPos,
                        engine::Transform& grenadePos);

// A box `size` across, centred on its origin: twelve outward triangles.
[[nodiscard]] std::shared_ptr<engine::Mesh> DemoBoxMesh(const char* name, float size);

}  // namespace content
