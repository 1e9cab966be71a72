/*
 * Flies a bullet from the gun preview's barrel to a target and later builds a death camera near
 * that target. StartAnimation stores the target, enemy animator and gun preview and triggers the
 * rig; the other methods read those fields, so ShowBullet and ShowDinoCam return early when the
 * target is gone. ShowBullet places the bullet and starts the MoveBullet routine, which steps once
 * per frame while FrameUpdate spins the model. ShowDinoCam also relies on the shot resolver's best
 * hit to choose what its camera frames.
 */
#include "game/sequences/kill_shoot_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/player/gui_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/sequences/dino_camera_look.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/bullet_helper.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr int kViewRayMask = 1;
}  // namespace

void KillShootCamera::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    // The strings are the names by which the methods are called from outside C++, so a renamed
    // method must keep its string unless the scene data changes too.
    table.Add("ShowBullet", &KillShootCamera::ShowBullet);
    table.Add("SwitchToBulletCamera", &KillShootCamera::SwitchToBulletCamera);
    table.Add("GuiCamOff", &KillShootCamera::GuiCamOff);
    table.Add("ShowDinoCam", &KillShootCamera::ShowDinoCam);
    table.Add("ShowMuzzle", &KillShootCamera::ShowMuzzle);
}

void KillShootCamera::FrameUpdate() {
    if (engine::Transform* model = bulletModel.Get())
        model->Rotate(engine::Vector3::forward(), bulletRotateSpeed * engine::Time::deltaTime());
}

void KillShootCamera::StartAnimation(engine::Transform& target, engine::Animator* enemy, GunPreview* fake) {
    gunFake = fake;
    enemyAnimator = enemy;
    gameObject().SetActive(true);
    if (engine::Animator* rig = animator.Get()) rig->SetTrigger("QuorrelCamStart");
    bulletTarget = target;
}

void KillShootCamera::ShowBullet() {
    engine::GameObject* flying = bullet.Get();
    const engine::Transform* target = bulletTarget.Get();
    // The bullet and target are required, but the gun preview is optional: without its barrel end
    // the bullet starts at the rig's own origin.
    if (flying == nullptr || target == nullptr) return;
    const GunPreview* fake = gunFake.Get();
    engine::Transform* muzzle = fake != nullptr ? fake->barrelEnd.Get() : nullptr;
    engine::Transform& t = flying->transform();
    t.SetParent(muzzle != nullptr ? muzzle : &transform(), false);
    t.SetLocalPosition(engine::Vector3::zero());
    // Moves the bullet 0.1 units towards the target. With the muzzle at x = 0 and the target at x
    // = 10, the normalized difference is -1, so the bullet starts at x = 0.1.
    t.SetPosition(t.position() - (t.position() - target->position()).normalized() * 0.1f);
    // Back under the rig with its world position kept, so later movement of the gun no longer
    // carries the bullet along.
    t.SetParent(&transform(), true);
    flying->SetActive(true);
    StartRoutine(MoveBullet());
}

engine::Routine KillShootCamera::MoveBullet() {
    engine::GameObject* flying = bullet.Get();
    const engine::Transform* target = bulletTarget.Get();
    if (flying == nullptr || target == nullptr) co_return;
    float speed = 0;
    float distance = engine::Vector3::Distance(flying->transform().position(), target->position());
    moveBullet = true;
    speedType = BulletSpeedType::Start;
    engine::Vector3 direction = (target->position() - flying->transform().position()).normalized();
    while (moveBullet) {
        // Both references are read again after every wait, because either object may be destroyed
        // between frames; the flight then simply stops.
        flying = bullet.Get();
        target = bulletTarget.Get();
        if (flying == nullptr || target == nullptr) co_return;
        const float dt = engine::Time::deltaTime();
        if (speedType == BulletSpeedType::Start) {
            if (time < periodStartCurve) {
                time = std::min(time + dt, periodStartCurve);
                // The curve is sampled by the share of the start period that has passed. At 0.5 s
                // of a 1 s period, a curve value of 0.4 and a maxSpeed of 50 give 20 units per
                // second.
                speed = bulletStartCurve.Evaluate(time / periodStartCurve) * maxSpeed;
            }
            // From here speed is no longer written, so the bullet cruises at the curve's last
            // sampled value.
            if (time >= periodStartCurve) speedType = BulletSpeedType::AfterStart;
        } else if (speedType == BulletSpeedType::AfterStart && distance < distanceEndCurve) {
            // The distance was measured after the previous frame's step. Once it is below
            // distanceEndCurve the loop ends and the bullet stays where that step left it.
            moveBullet = false;
            speedType = BulletSpeedType::AfterEnd;
        }
        if (speedType != BulletSpeedType::AfterEnd) {
            engine::Transform& t = flying->transform();
            t.SetPosition(t.position() + direction * (speed * dt));  // no clamp at the target
            // Aiming afresh after each step lets the bullet follow a target that moves during the
            // flight.
            direction = (target->position() - t.position()).normalized();
            distance = engine::Vector3::Distance(t.position(), target->position());
        }
        co_await engine::NextFrame{};
    }
}

void KillShootCamera::SwitchToBulletCamera() {
    if (engine::GameObject* camera = bulletCamera.Get()) camera->SetActive(true);
    if (engine::Animator* rig = animator.Get()) rig->SetTrigger("BulletCamStart");
}

void KillShootCamera::GuiCamOff() {
    if (GUIController* gui = GUIController::instance.Get()) gui->gameObject().SetActive(false);
}

void KillShootCamera::ShowDinoCam() {
    engine::Transform* target = bulletTarget.Get();
    engine::Animator* enemy = enemyAnimator.Get();
    if (target == nullptr || enemy == nullptr || dinoCam == nullptr) return;
    engine::GameObject& point = engine::GameObject::Create("DeathCamPoint");
    // As a child of the target, the point keeps moving with it after the camera has been placed.
    point.transform().SetParent(target, false);
    const DRCM* mesh = BulletHelper::bestHit.drcmObject.Get();
    const NavPointEnemyController* hit = mesh != nullptr ? mesh->enemyController.Get() : nullptr;
    const engine::Transform* centre = hit != nullptr ? hit->dinoCenter.Get() : nullptr;
    // Scales the offset from the enemy's centre to the target. With the centre at x = 0, the
    // target at x = 2 and a multiplier of 1.5, the point lies at x = 3; a multiplier of 1 gives
    // the target itself. Without a known centre the target's position is used.
    point.transform().SetPosition(centre != nullptr
                                      ? centre->position() + (target->position() - centre->position()) *
                                                                 hit->killCamScaleMultiplier
                                      : target->position());

    engine::GameObject& camera = engine::Instantiate(*dinoCam, enemy->transform());
    dinoCameraGO = camera;
    const engine::Vector3 p = point.transform().position();
    // The camera stands at the point's x and z but at the enemy's own height.
    camera.transform().SetPosition({p.x, enemy->transform().position().y, p.z});
    auto* look = camera.GetComponent<DinoCameraLook>();
    if (look != nullptr) look->SetLookTarget(point.transform());
    if (const PlayerMoveController* player = PlayerMoveController::instance.Get())
        if (const engine::Transform* body = player->tr.Get()) camera.transform().LookAt(body->position());

    const float a = angle * kDegToRad;
    const engine::Vector3 forward = camera.transform().forward();
    const engine::Vector3 right = camera.transform().right();
    // The camera has just been turned to the player where there is one, so the angle counts from
    // that view. At 45 degrees both factors are about 0.707, which points halfway between forward
    // and right.
    dir = (forward * std::cos(a) + right * std::sin(a)).normalized();
    const bool blocked =
        engine::Physics::Raycast(camera.transform().position(), dir, raycastDistance, kViewRayMask);
    // Something within raycastDistance blocks the right-hand view, so the same angle is taken to
    // the left; clockwiseDirection below records which side was chosen.
    if (blocked) dir = (forward * std::cos(a) + right * std::sin(-a)).normalized();
    if (look != nullptr) look->clockwiseDirection = !blocked;
    camera.transform().SetRotation(engine::Quaternion::LookRotation(dir));
    dinoCameraShowed = true;
}
