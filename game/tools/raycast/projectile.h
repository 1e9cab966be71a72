#pragma once
// The moving shot of the mesh ray-cast demos. Every frame it sweeps a sphere
// from its previous to its current position against the registered meshes.
// A bullet applies the hits of its first sweep that finds any (damage
// message, effects, console) and, unless it is to be removed then, flies on
// untested until its life time ends. A grenade explodes once: at the first
// sweep hit, at the first physical contact or when its life time ends, and
// the explosion tells every mesh within 5 units to die.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_listener.h"
#include "game/shot/meshcast/drc_hit_info.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine
class UIManager;

enum class ProjectileType { bullet = 0, grenade = 1 };

class Projectile final : public engine::Component, public engine::PhysicsListener {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // Right after the copy is made: kind, sphere, speed and whether physics moves it.
    void Init(float radius, float speed, bool physicsProj, bool useGravity, ProjectileType type);
    void Explode(engine::Vector3 position);

public:  // the routines, started by name
    engine::Routine StartSequence();
    engine::Routine ProjectileUpdate();
    engine::Routine DestroyOnCollision();

public:  // constants of the demo
    static constexpr int kProjectileLayer = 9;
    static constexpr float kExplosionRadius = 5;
    static constexpr float kDebugSphereScale = 0.05f;

public:  // settings, from the template
    bool createDebugSphere = false;
    bool drawHitNormal = false;  // declared for the scene; not read
    bool changeObjectsColor = true;
    bool useGroupsIDs = false;
    std::vector<std::string> groupsIDs;
    bool destroyProjectile = false;
    bool spawnExplosionPS = false;
    const engine::Template* explosionPS = nullptr;
    std::shared_ptr<engine::AudioClip> hit;
    const engine::Template* hitPS = nullptr;
    const engine::Template* bloodPS = nullptr;
    float destroyAfter = 2;  // life time, seconds of game time
    int detectionMode = 0;   // the engine's collision detection modes
    float sphereRadius = 1;
    float sphereSpeed = 100;  // units per second
    bool rBody = false;
    ProjectileType projectileType = ProjectileType::bullet;

public:  // state
    engine::Vector3 oldPos;
    bool exploded = false;
    engine::Ref<UIManager> uiManager;
    bool collided = false;

private:
    // The bullet's effects of one sweep, nearest hit first.
    void ApplyBulletHits(const std::vector<DRCHitInfoRef>& hits);
    bool Sweep(std::vector<DRCHitInfoRef>& hits) const;
    void ExplodeOnce(engine::Vector3 position);
};
