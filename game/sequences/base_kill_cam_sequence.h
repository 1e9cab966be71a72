#pragma once
// The component at the root of the kill-cam rig: it launches a bullet model
// from the muzzle of the hero's gun and flies it to the hit point; the
// derived sequence decides the flight and what follows it. The bullet model
// spins about its forward axis each frame.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "game/menus/gun_preview.h"
#include "game/sequences/simple_look_at.h"

class KillCamManager;

class BaseKillCamSequence : public engine::Component {
public:
    // The member's name is also the name of that bullet model's resource.
    enum class BulletType {
        NormalBullet = 0,
        CrystalBullet = 1,
        UnderwaterBullet = 2,
        CrystalBulletUnderwater = 3
    };
    [[nodiscard]] static const char* BulletModelName(BulletType type) noexcept;

public:  // engine callbacks
    void FrameUpdate() override;

public:  // the sequence, in the order the manager calls it
    // Once per level, after the rig was made.
    virtual engine::Routine Init();
    // Once per kill shot; the flight's first step runs inside this call. The
    // fake gun may be absent (the hero has no gun): the bullet then leaves
    // from the rig itself.
    virtual void StartKillCam(KillCamManager& killCamManager, engine::Transform& target,
                              engine::Animator* hitEnemyAnimator, GunPreview* gun, BulletType bulletType);
    virtual engine::Routine MoveBullet() = 0;
    // Called by the rig's data: the model appears, the muzzle flashes, its effect stops.
    virtual void ShowBullet();
    virtual void ShowMuzzle();
    virtual void StopKillCamParticles();
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // scene data
    engine::Ref<engine::Camera> killCamCamera;
    engine::Ref<SimpleLookAt> bulletLookAt;
    float bulletRotateSpeed = -300;  // degrees per second
    engine::Ref<engine::GameObject> bullet;

public:  // state
    engine::Ref<KillCamManager> manager;
    engine::Ref<engine::Transform> modelHolder;  // the bullet model, none when it could not be made
    engine::Ref<engine::Animator> enemyAnimator;
    engine::Ref<engine::Transform> bulletTarget;
    engine::Ref<GunPreview> fakeGun;

private:
    void MakeBulletModel(BulletType bulletType);
    void LaunchBullet(engine::Transform& target);
};
