#pragma once
// The smallest demo weapon: how a game would use the mesh ray cast. One ray
// or a fan of rays while the fire key is held, at a fixed rate per weapon,
// blood on skinned hits and a surface effect elsewhere, and a damage message
// whose name and value are settings. Only the nearest hit of a ray counts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key_code.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

class SimpleWeapon final : public engine::Component {
public:
    enum class WeaponType { quorrel = 0, shotgun = 1 };

public:  // engine callbacks
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void RaycastFire();
    void ShotgunFire();
    [[nodiscard]] DRCRay ShotGunRay() const;

public:  // settings, from the scene
    bool lockCursor = true;
    engine::KeyCode fireKey = engine::KeyCode::Mouse0;
    engine::KeyCode swapWeaponsKey = engine::KeyCode::F;
    WeaponType weaponType = WeaponType::quorrel;
    std::vector<float> fireRates{0.1f, 0.5f};  // seconds between shots, by weapon type
    float shootingDistance = 100;
    int shotgunRays = 5;
    float shotgunRaysSpreadAngle = 0.025f;
    const engine::Template* surfaceHitPS = nullptr;
    const engine::Template* bloodPS = nullptr;
    std::string enemyDamageFunction;
    int damageValue = 0;  // below 1 the message carries no argument
    std::shared_ptr<engine::AudioClip> quorrelSFx;
    std::shared_ptr<engine::AudioClip> shotgunSFx;

public:                    // state
    double shootTime = 0;  // game time of the last shot

private:
    // A missing rate entry keeps that weapon from firing rather than reading past the list.
    [[nodiscard]] bool IsDue(size_t rateEntry) const noexcept;
    void ApplyHit(const DRCHitInfo& hit);
    void SendDamage(engine::GameObject& target) const;
};
