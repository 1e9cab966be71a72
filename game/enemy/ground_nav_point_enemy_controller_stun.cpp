// The ground enemy's stun: it stands where the grenade caught it, looks
// round once within half a second, and when the stun time has run out on
// the global timeline it runs on along the route it was handed.

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/core/time_manager.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"

namespace {

bool GlobalTimeRuns() {
    const TimeManager* clock = TimeManager::Instance();
    return clock && clock->IsGlobalTimeActive();
}

}  // namespace

void GroundNavPointEnemyController::Stun(float stunCooldown, const std::vector<Point*>& pointList) {
    stunTime = stunCooldown;
    const bool boss = IsBoss();
    if (boss && isAlerted()) {
        // A boss is never stopped, only slowed.
        SlowMotion(stunTime);
        return;
    }
    if (boss) {
        alertPointList.assign(pointList.begin(), pointList.end());
    } else {
        if (!isAlerted()) {
            SetAlerted(true);
            alertPointList.assign(pointList.begin(), pointList.end());
            StartAlertRoute();
            if (!IsTurning()) SetTurnData();
            alertData.alertState = AlertState::Deaccelerate;
        }
        if (!IsMoving() && moveType != MoveType::ToPlayer) {
            CancelInvoke("EndIdle");
            StartMove();
        }
        if (accelerateRoutine) StopRoutine(accelerateRoutine);
        accelerateRoutine = {};
    }
    isStuned = true;
    SetAnimatorSpeedValue(0);
}

void GroundNavPointEnemyController::StunFreelancePray(float stunCooldown) {
    if (accelerateRoutine) StopRoutine(accelerateRoutine);
    accelerateRoutine = {};
    isStuned = true;
    SetAnimatorSpeedValue(0);
    stunTime = stunCooldown;
}

engine::Routine GroundNavPointEnemyController::Stun(const BezierCurve3D* curve) {
    float alertStateTime = -1;
    bool alertStateOn = false;
    bool setAlertState = false;
    if (alertData.alertState != AlertState::LookAround) {
        setAlertState = true;
        alertStateTime = stunTime - engine::Random::Range(0.0f, 0.5f);
    }
    while (stunTime > 0) {
        if (GlobalTimeRuns()) stunTime -= engine::Time::deltaTime();
        if (setAlertState && !alertStateOn && alertStateTime > stunTime) {
            SetAnimatorTrigger("Alert");
            alertStateOn = true;
        }
        co_await engine::NextFrame{};
    }
    isStuned = false;
    alertData.alertState = AlertState::Accelerate;
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    const float runSpeed = animator ? animator->runSpeed : 0.0f;
    float rate = acceleration;
    if (curve) {
        // Inside a turn the ramp reaches the run speed by the curve's end.
        const float left = curve->Length() - turnDistance;
        rate = std::min(runSpeed / (2 * left / (GetWorldSpeed(0) + GetWorldSpeed(runSpeed))), acceleration);
    }
    StartAccelerate(rate, runSpeed);
    if (IsBoss()) {
        StartAlertRoute();
        alertData.alertState = AlertState::Deaccelerate;
    }
    SetAnimatorTrigger("Move");
}
