#pragma once
// An earlier, animator-driven kill camera: a bullet flies from the hero's gun
// to the hit point on a start curve while the rig's animator cuts between
// views, and a death camera is put beside the target. Nothing in the game
// calls it; its animator's events and scene data do.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/menus/gun_preview.h"

class KillShootCamera final : public engine::Component {
public:
    enum class BulletSpeedType { Start = 0, AfterStart = 1, End = 2, AfterEnd = 3 };

public:  // engine callbacks
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // called by the animator's events and scene data
    void StartAnimation(engine::Transform& target, engine::Animator* enemy, GunPreview* fake);
    void ShowBullet();
    void SwitchToBulletCamera();
    void GuiCamOff();
    void ShowDinoCam();
    void ShowMuzzle() {}

public:  // scene data
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::GameObject> bulletCamera;
    engine::Ref<engine::Animator> animator;
    engine::AnimationCurve bulletStartCurve;
    engine::AnimationCurve bulletEndCurve;  // for an end phase no step enters
    float periodStartCurve = 1;             // seconds
    float distanceEndCurve = 0;
    float maxSpeed = 0;  // units per second at curve value 1
    const engine::Template* dinoCam = nullptr;
    engine::Ref<engine::Transform> bulletModel;
    float bulletRotateSpeed = 0.2f;  // degrees per second
    float raycastDistance = 8;
    float angle = 45;  // degrees

public:  // state
    engine::Ref<GunPreview> gunFake;
    engine::Ref<engine::Animator> enemyAnimator;
    engine::Ref<engine::Transform> bulletTarget;
    BulletSpeedType speedType = BulletSpeedType::Start;
    bool moveBullet = false;
    float time = 0;  // start-phase seconds; never reset, so a second flight skips the phase
    engine::Ref<engine::GameObject> dinoCameraGO;
    bool dinoCameraShowed = false;
    engine::Vector3 dir;

private:
    engine::Routine MoveBullet();
};
