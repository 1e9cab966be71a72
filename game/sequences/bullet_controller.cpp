/*
 * Flies the object to a fixed point in one routine: time ends the curve phase, distance ends the
 * two phases after it. Step is the shared move and keeps currentDistance, which Move must reset
 * before the routine starts.
 */
#include "game/sequences/bullet_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void BulletController::Move(engine::Vector3 position) {
    targetPos = position;
    overallDistance = engine::Vector3::Distance(transform().position(), position);
    currentDistance = 0;
    StartRoutine(MoveBullet());
}

void BulletController::StartAnimation() {
    Trigger("StartBulletCam");
}

void BulletController::Trigger(const char* name) {
    if (engine::Animator* animator = bulletAnimator.Get()) animator->SetTrigger(name);
}

void BulletController::Step(float step) {
    const engine::Vector3 direction = (targetPos - transform().position()).normalized();
    transform().SetPosition(transform().position() + direction * step);
    currentDistance += step;
}

engine::Routine BulletController::MoveBullet() {
    for (float t = 0; t < curveTime;) {
        const float dt = engine::Time::deltaTime();
        currentSpeed = speedCurve.Evaluate(t / curveTime) * maxSpeed;
        Step(currentSpeed * dt);
        t += dt;
        co_await engine::NextFrame{};
    }
    // currentSpeed still holds the last curve value here. With dist at 3 and a path of 50 units,
    // this loop runs until 47 units are covered, and not at all if the curve phase got that far.
    while (currentDistance < overallDistance - dist) {
        Step(currentSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
    Trigger("Dist");
    while (currentDistance < overallDistance) {
        Step(currentSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}
