/*
 * Fits the enemy's tilt to the terrain by casting rays down from four probes and turning the
 * ground points into pitch and roll on the Rotation node. The isVisible flag picks the path: on
 * screen, LateFrameUpdate measures and eases towards the tilt; off screen, PhysicsStep sets it
 * outright. A showcase enemy is aligned at most once, in OnFirstFrame. The measuring paths need
 * the controller and all four probes.
 */
#include "game/enemy/enemy_movement.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/core/constants.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/ui/tutorial_manager.h"

using engine::Vector3;

namespace {

// Seconds a renderer must stay on screen before going off again counts as a new change.
constexpr double kVisibilitySettle = 0.5;
constexpr float kProbeReach = 300;

}  // namespace

void EnemyMovement::OnConstruct() {
    layer_mask = engine::LayerMask::GetMask("Terrain");
    // A controller reference that is already set is kept; the parents are searched only when there
    // is none.
    if (!GC) GC = GetComponentInParent<GroundNavPointEnemyController>();
}

void EnemyMovement::OnFirstFrame() {
    const GroundNavPointEnemyController* controller = GC.Get();
    if (!controller) return;
    if (!controller->isShowcase || TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) {
        transform().SetLocalPosition(Vector3::zero());
        transform().SetLocalRotation(engine::Quaternion::identity());
        // Under a parent enlarged by the boss scale the inverse restores unit scale: 2 would give
        // 0.5. getPointTerrain depends on this, as it subtracts a world distance from a local
        // height.
        const float scale = MissionInitializer::IsBossMission() ? 1 / Constants::bossScale.x : 1.0f;
        transform().SetLocalScale({scale, scale, scale});
        if (const engine::Transform* center = controller->dinoCenter.Get()) Chest = &center->gameObject();
        if (controller->IsZombie()) return;
        const Vector3 follow = controller->transform().position();
        // Zombies keep the zero local position set above; the others stand at the controller's x
        // and z with this node's own height.
        transform().SetPosition({follow.x, transform().position().y, follow.z});
        return;
    }
    if (HasProbes()) {
        Vector3 position = controller->transform().position();
        // Uses the mean ground height under the side probes, so 2 and 4 give 3. The controller
        // itself is moved, and before the tilt is measured, because the probes' height enters that
        // measurement.
        position.y = getPointTerrainHeight().y;
        GC->transform().SetPosition(position);
    }
    // Without force, RaycastFast returns at once for a showcase enemy.
    RaycastFast(true);
}

void EnemyMovement::PhysicsStep() {
    // HasProbes also tests GC, so it has to come before the access to GC->isShowcase.
    if (isVisible || !HasProbes() || GC->isShowcase) return;
    RaycastFast(false);
}

void EnemyMovement::LateFrameUpdate() {
    if (!isVisible || !HasProbes() || GC->isShowcase) return;
    Raycast();
    ComputeTilt();
    if (engine::GameObject* node = Rotation.Get()) {
        // Only a fraction of the remaining angle is covered each frame: 0.05 s gives 0.04 of it.
        // The target yaw is 0, so the node adds no heading of its own.
        node->transform().SetLocalEulerAngles(
            AngleLerp(node->transform().localEulerAngles(), {x, 0, z}, engine::Time::deltaTime() * 0.8f));
    }
}

bool EnemyMovement::HasProbes() const {
    return GC && Front && Back && Left && Right;
}

// Places this node for the enemy's current state, then measures the ground under the probes. The
// order matters, since moving the node can move the probes with it.
void EnemyMovement::Raycast() {
    GroundNavPointEnemyController* controller = GC.Get();
    if (!controller || !HasProbes()) return;
    const bool alive = !controller->IsDead();
    const bool toPlayer = controller->moveType == NavPointEnemyController::MoveType::ToPlayer;
    const bool zombie = controller->IsZombie();
    const Vector3 follow = controller->transform().position();
    // A living enemy that is neither a zombie nor heading for the player is followed fully, with
    // its local height then fixed by offsetHeight. A dead one, or a non-zombie heading for the
    // player, is followed in x and z only. A living zombie fits neither branch, and its node stays
    // put.
    if (alive && !toPlayer && !zombie) {
        transform().SetPosition(follow);
        const Vector3 local = transform().localPosition();
        transform().SetLocalPosition({local.x, -offsetHeight, local.z});
    } else if (!alive || (!zombie && toPlayer)) {
        // The model sinks or rises to its death height at a bounded speed.
        if (EnemyAnimatorNew* animator = controller->enemyAnimator.Get()) {
            engine::Transform& model = animator->transform();
            // A step of 0.02 s moves the model by at most 0.2 units, and MoveTowards stops at the
            // target without overshooting.
            model.SetLocalPosition(Vector3::MoveTowards(model.localPosition(), {0, offsetHeightDeath, 0},
                                                        10 * engine::Time::deltaTime()));
        }
        transform().SetPosition({follow.x, transform().position().y, follow.z});
    }
    LeftPoint = getPointTerrain(Left->transform());
    RightPoint = getPointTerrain(Right->transform());
    FrontPoint = getPointTerrain(Front->transform());
    BackPoint = getPointTerrain(Back->transform());
}

void EnemyMovement::RaycastFast(bool force) {
    const GroundNavPointEnemyController* controller = GC.Get();
    if (!controller || (controller->isShowcase && !force) || !HasProbes()) return;
    Raycast();
    ComputeTilt();
    if (engine::GameObject* node = Rotation.Get()) node->transform().SetLocalEulerAngles({x, 0, z});
}

void EnemyMovement::ComputeTilt() {
    // Each ground point serves as a direction from the probes' local origin. Only the x angle of
    // the look rotation is kept, so pitch is the slope towards the front point and roll, likewise,
    // the slope towards the left one.
    const float pitch = engine::Quaternion::LookRotation(FrontPoint).eulerAngles().x;
    const float roll = engine::Quaternion::LookRotation(LeftPoint).eulerAngles().x;
    x = ClampAngle(pitch, static_cast<float>(-backLimit), static_cast<float>(forwardLimit));
    z = ClampAngle(roll, static_cast<float>(-sideLimit), static_cast<float>(sideLimit));
}

// The ground point under a probe, in the probe's local frame: a probe at local height 1 with
// ground 1.5 below it gives -0.5.
Vector3 EnemyMovement::getPointTerrain(const engine::Transform& probe) const {
    engine::RaycastHit hit;
    engine::Physics::Raycast(probe.position(), -Vector3::up(), hit, kProbeReach, layer_mask);
    const Vector3 local = probe.localPosition();
    return {local.x, local.y - hit.distance, local.z};
}

Vector3 EnemyMovement::getPointTerrainWorld(const engine::Transform& probe) const {
    engine::RaycastHit hit;
    engine::Physics::Raycast(probe.position(), -Vector3::up(), hit, kProbeReach, layer_mask);
    const Vector3 world = probe.position();
    return {world.x, world.y - hit.distance, world.z};
}

Vector3 EnemyMovement::getPointTerrainHeight() const {
    if (!Left || !Right) return transform().position();
    return (getPointTerrainWorld(Left->transform()) + getPointTerrainWorld(Right->transform())) * 0.5f;
}

void EnemyMovement::BecameVisible() {
    isVisible = true;
    // Sets the full tilt on coming into view, so the easing in LateFrameUpdate starts from the
    // present slope.
    RaycastFast(false);
}

void EnemyMovement::BecameInvisible() {
    const double now = engine::Time::realtimeSinceStartup();
    // With 10.0 stored, going off screen at 10.3 leaves it unchanged, while 10.6 replaces it.
    if (now - visibilityTimeChange > kVisibilitySettle) visibilityTimeChange = static_cast<float>(now);
    isVisible = false;
}

// Clamps an angle given as 0 to 360 against signed limits, with min not above max, and returns it
// as 0 to 360. With limits -30 and 20, 350 becomes -10, lies within them and returns as 350; 300
// becomes -60, is raised to -30 and returns as 330. Angles from 90 to 270 are not made signed, so
// 200 ends at the upper limit, 20.
float EnemyMovement::ClampAngle(float angle, float min, float max) noexcept {
    if (angle < 90 || angle > 270) {
        if (angle > 180) angle -= 360;
        if (min > 180) min -= 360;
        if (max > 180) max -= 360;
    }
    angle = std::clamp(angle, min, max);
    if (angle < 0) angle += 360;
    return angle;
}

Vector3 EnemyMovement::AngleLerp(Vector3 start, Vector3 finish, float t) noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    // Each axis takes the shorter way round: from 350 to 10 it passes through 360, where a plain
    // lerp would swing back through 180.
    return {engine::Mathf::LerpAngle(start.x, finish.x, t), engine::Mathf::LerpAngle(start.y, finish.y, t),
            engine::Mathf::LerpAngle(start.z, finish.z, t)};
}
