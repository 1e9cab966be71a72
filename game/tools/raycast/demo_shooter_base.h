#pragma once
// What the two demo shooters with fire types share (the demo shooter and the
// advanced demo weapon): their settings of fire type, distance, pellets and
// projectiles, the switches and keys that change them (F, C, R, T), the zoom,
// the pellet ray and the launch of a bullet or a grenade.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/tools/raycast/fire_type.h"

namespace engine {
class Template;
}  // namespace engine

class DemoShooterBase : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the switches
    void SwitchFireType();
    void TogglePassTroughWalls();
    void ChangeShootingDistane(int step);
    engine::Routine ZOOM();

public:  // queries
    [[nodiscard]] DRCRay ShotGunRay() const;

public:                                         // entries of fireRates
    static constexpr size_t kRayRateEntry = 0;  // the ray types and the bullet
    static constexpr size_t kShotgunRateEntry = 1;
    static constexpr size_t kGrenadeRateEntry = 2;  // seconds between grenades

public:  // settings, from the scene
    bool createStickObject = false;
    bool useGroupsIDs = false;
    bool lockCursor = false;
    std::vector<std::string> groupsIDs;
    FireType fireType = FireType::RayCast;
    float shootDistance = 100;
    bool passTroughWalls = false;
    std::vector<float> fireRates;
    int shotgunBulletsCount = 5;
    float coneAngle = 0.025f;
    engine::Ref<engine::Transform> bulletPos;
    const engine::Template* bulletProjectile = nullptr;
    float bulletRadius = 0;
    float bulletSpeed = 0;
    engine::Ref<engine::Transform> grenadePos;
    const engine::Template* grenadeProjectile = nullptr;
    float grenadeRadius = 0;
    float grenadeSpeed = 0;
    const engine::Template* hitPS = nullptr;
    const engine::Template* bloodPS = nullptr;
    std::vector<const engine::Template*> stickObjects;

public:  // state
    engine::Ref<engine::Camera> cam;
    bool zoomed = false;
    double shootTime = 0;  // game time of the last bullet or grenade

protected:
    // F, C, R (else T), pressed this frame.
    void ReadSwitchKeys();
    // A copy of the template at the muzzle, initialised as the demos do.
    void LaunchBullet();
    void LaunchGrenade();
    [[nodiscard]] const std::vector<std::string>* Groups() const noexcept {
        return useGroupsIDs ? &groupsIDs : nullptr;
    }
    // After SwitchFireType changed the type (never for a value past the last member).
    virtual void FireTypeSwitched() {}
};
