// The swimmer's death: it glides on along its heading tilted down, slowing
// as the death clip plays, then sinks faster and faster; when either death
// probe comes within half a unit of the sea floor it eases into a last,
// slowing sink. The body is moved directly, not through the smoothing.

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/renderer.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"

using engine::Vector3;

namespace {

constexpr float kProbeReach = 300;      // world units straight down
constexpr float kNothingBelow = 10000;  // the clearance when the probe finds no floor
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

void UnderwaterNavPointEnemyController::Death(HitBoxType hitType) {
    StopMove();
    NavPointEnemyController::Death(hitType);
    StartRoutine(DeathMove());
}

void UnderwaterNavPointEnemyController::QTEDeath(HitBoxType hitType) {
    StopMove();
    NavPointEnemyController::QTEDeath(hitType);
    StartRoutine(DeathMove());
}

Vector3 UnderwaterNavPointEnemyController::GetDirection(float angle) const {
    return (transform().forward() - transform().up() * std::tan(angle * kDegreesToRadians)).normalized();
}

bool UnderwaterNavPointEnemyController::DinstanceToTerrain() {
    float width = 0;
    if (const EnemyProperties* body = properties.Get()) {
        if (const engine::Renderer* renderer = body->_renderer.Get()) width = renderer->bounds().size().x;
    }
    const Vector3 offset{width * 2 / 3, 0, 0};
    const engine::Transform* center = dinoCenter.Get();
    const Vector3 middle = center ? center->position() : transform().position();
    frontEdge = middle + offset;
    backEdge = middle - offset;
    engine::RaycastHit front;
    const bool frontHit =
        engine::Physics::Raycast(frontEdge, Vector3::down(), front, kProbeReach, layer_mask);
    engine::RaycastHit back;
    const bool backHit = engine::Physics::Raycast(backEdge, Vector3::down(), back, kProbeReach, layer_mask);
    frontEdgeTerrain = front.point;
    backEdgeTerrain = back.point;
    const float frontClearance = frontHit ? front.distance : kNothingBelow;
    const bool backClose = backHit && back.distance <= kFloorClearance;
    return frontClearance > kFloorClearance && !backClose;
}

engine::Routine UnderwaterNavPointEnemyController::DeathMove() {
    // The per-frame smoothing would pull the body back to where it died.
    moveType = MoveType::None;
    const DeathMoveParameters& p = deathMoveParameters;
    float currentTime = 0;
    const Vector3 slowDowndir = GetDirection(p.slowDownAngle);
    const float slowDownTime = (p.leftDead ? p.leftDead->length() : 0.0f) * p.endSlowDownMultiplier;
    const float startGoDownTime = p.startGoDownMultiplier * slowDownTime;
    while (true) {
        if (!DinstanceToTerrain()) {
            StartRoutine("SlowDownDeath");
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        const float scale = GetTimeScale();
        Vector3 move = Vector3::zero();
        if (currentTime < slowDownTime) {
            move = move + slowDowndir * stats.actionSpeed *
                              p.slowDownCurve.Evaluate(currentTime / slowDownTime) * dt * scale;
        }
        if (currentTime >= startGoDownTime) {
            const bool ramping = currentTime < startGoDownTime + p.downAccelerateTime;
            const float v = ramping
                                ? p.downMaxSpeed * p.downAccelearionCurve.Evaluate(
                                                       (currentTime - startGoDownTime) / p.downAccelerateTime)
                                : p.downMaxSpeed;
            move = move - transform().up() * v * dt * scale;
        }
        transform().SetPosition(transform().position() + move);
        // Unscaled by the enemy's time: a stopped timeline freezes the body, not the clock.
        currentTime += dt;
        co_await engine::NextFrame{};
    }
}

engine::Routine UnderwaterNavPointEnemyController::SlowDownDeath() {
    float t = 0;
    while (t < 1) {
        const float scale = GetTimeScale();
        const Vector3 move = transform().up() * -deathMoveParameters.downMaxSpeed *
                             engine::Time::deltaTime() * scale * (1 - t);
        transform().SetPosition(transform().position() + move);
        // Per frame, with no frame-time factor; a death-QTE scale of 0 sinks
        // until the body is removed.
        t += timeScaleDeathQTE * scale;
        co_await engine::NextFrame{};
    }
}
