/*
 * Takes a walking enemy from its idle start through straight legs and curved turns, including the
 * reaction to an alert. StartLogic leads to StartGame and EndIdle, which begins the first speed
 * ramp and the movement. MoveForward and Turning then advance once per physics step, turning root
 * motion into a desired position and rotation, and both pass through AlertStep. Speed changes run
 * beside them in Accelerate, a routine that advances once per frame. The two sides meet in the
 * animator's speed and in accelerateRoutine, which is set only while a ramp runs. Later phases
 * wait for a ramp by comparing the speed with its exact target.
 */
#include "game/enemy/ground_nav_point_enemy_controller.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_tuning.h"
#include "game/enemy/nav_point.h"
#include "game/mission/game_controller.h"

using engine::Vector3;

namespace {

// The walking enemies' calm speed: the walk multiplier applies up to it.
constexpr float kWalkSpeedLimit = 22;

}  // namespace

void GroundNavPointEnemyController::OnConstruct() {
    NavPointEnemyController::OnConstruct();
    attackStateHash = engine::Animator::StringToHash("Attack");
}

// Takes back the subscription StartLogic made, so the start event no longer calls an enemy that
// has been removed.
void GroundNavPointEnemyController::OnRemoved() {
    NavPointEnemyController::OnRemoved();
    GameController::onGameStart.Remove(*this, &GroundNavPointEnemyController::StartGame);
}

void GroundNavPointEnemyController::DeclareMethods(engine::MethodTable& table) const {
    NavPointEnemyController::DeclareMethods(table);
    // The delayed calls refer to methods by these strings, so they must match the names given to
    // Invoke and CancelInvoke.
    table.Add("EndIdle", &GroundNavPointEnemyController::EndIdle);
    table.Add("StartAlert", &GroundNavPointEnemyController::StartAlert);
}

// Estimates the seconds until the enemy comes within qteDistance of the player, measured on the
// ground plane. At 30 units away with a qteDistance of 10 and a speed of 5 the answer is 4. A
// moving enemy already inside gets a negative time, and -1 also stands for one that is not in the
// normal state.
float GroundNavPointEnemyController::TimeToQTE() {
    if (enemyState != EnemyState::Normal || stats.hp < 0) return -1;
    const Vector3 toPlayer = PlayerPosition() - transform().position();
    const float beyond = Vector3(toPlayer.x, 0, toPlayer.z).magnitude() - qteDistance;
    const float speed = GetSpeed();
    // Standing, stunned or not yet alerted it has no speed: it never gets
    // there from outside, and inside it is there already.
    if (!(speed > 0)) return beyond > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return beyond / speed;
}

// ---- start ----

void GroundNavPointEnemyController::StartLogic() {
    if (initialized) return;
    NavPointEnemyController::StartLogic();
    waitTimeMin = EnemyTuning::kMinDinoStopTime.Get();
    waitTimeMax = EnemyTuning::kMaxDinoStopTime.Get();
    initialized = true;
    if (IsFreelance()) {
        // An enemy spawned alerted takes its alert route once alert routes
        // exist for it; without one it starts as a calm enemy would.
        StartGame();
        return;
    }
    GameController::onGameStart.Add(*this, &GroundNavPointEnemyController::StartGame);
}

// A freelance enemy walks at once. The others wait a random time, so a group does not set off in
// step; Alert cancels that wait when it comes first.
void GroundNavPointEnemyController::StartGame() {
    alertData.alertState = AlertState::None;
    if (IsFreelance()) {
        EndIdle();
        return;
    }
    Invoke("EndIdle", engine::Random::Range(enemyStartMinTime, enemyStartMaxTime));
}

void GroundNavPointEnemyController::EndIdle() {
    StartAccelerate(acceleration, IsFreelance() ? stats.actionSpeed : stats.normalSpeed);
    StartMove();
}

// The idle delay's end and an alert's reaction are delayed calls, not
// routines: stopping every routine leaves them pending, and either would
// start a dead or reused enemy walking.
void GroundNavPointEnemyController::CancelPendingStarts() {
    CancelInvoke("EndIdle");
    CancelInvoke("StartAlert");
}

// Pending calls are dropped before the state is cleared, and the desired position is set to where
// the enemy stands now, so no target from its previous run pulls it away.
void GroundNavPointEnemyController::Reset() {
    NavPointEnemyController::Reset();
    CancelPendingStarts();
    StopMove();
    turnDistance = 0;
    alertData = {};
    time = stunTime = forwardDistance = alertTime = 0;
    currentAlertRouteIndex = 0;
    // The ramp was stopped with every routine: none runs any more.
    accelerateRoutine = {};
    SetAnimatorSpeedValue(0);
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->ResetAnimator();
    alertPointList.clear();
    moveType = MoveType::None;
    desiredPosition = transform().position();
}

// ---- speed ----

float GroundNavPointEnemyController::AnimatorSpeed() const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    return animator ? animator->Speed() : 0.0f;
}

void GroundNavPointEnemyController::SetAnimatorSpeedValue(float value) {
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetSpeed(value);
}

// Ignores a ramp whose sign does not lead to the target, such as +20 from speed 20 down to 10.
// Accelerate would see nothing left to do and jump straight to the target. A ramp already running
// survives an ignored request.
void GroundNavPointEnemyController::StartAccelerate(float accelerate, float destSpeed) {
    const float speed = AnimatorSpeed();
    const bool towards = (accelerate < 0 && destSpeed < speed) || (accelerate > 0 && destSpeed > speed);
    if (!towards) return;
    // Two ramps would both write the animator's speed in the same frame, so the old one ends
    // first.
    if (accelerateRoutine) StopRoutine(accelerateRoutine);
    accelerateRoutine = StartRoutine(Accelerate(accelerate, destSpeed));
}

engine::Routine GroundNavPointEnemyController::Accelerate(float accelerate, float destSpeed) {
    while (true) {
        // A stun holds the ramp where it is; it resumes from the animator's speed at that time.
        if (isStuned) {
            co_await engine::NextFrame{};
            continue;
        }
        const float speed = AnimatorSpeed();
        if ((accelerate > 0 && speed < destSpeed) || (accelerate < 0 && speed > destSpeed)) {
            SetAnimatorSpeedValue(speed + accelerate * engine::Time::deltaTime());
            co_await engine::NextFrame{};
            continue;
        }
        break;
    }
    // The last step can overshoot: from 19.9 at 20 per second, a frame of 0.02 seconds gives 20.3
    // for a target of 20. Writing the target itself is what lets TurnPhases and AlertStep test the
    // speed with == and !=.
    SetAnimatorSpeedValue(destSpeed);
    // An empty handle tells MoveForward and TurnPhases that the speed is free to be set again.
    accelerateRoutine = {};
    co_await engine::NextFrame{};
}

// Converts an animator speed to world speed. The limit itself still counts as walking: with a walk
// multiplier of 0.1 and a modificator of 1, speed 20 gives 2 world units per second.
float GroundNavPointEnemyController::GetWorldSpeed(float vAnimation) const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (!animator) return 0;
    const float m =
        vAnimation <= kWalkSpeedLimit ? animator->walkAnimationMultiplier : animator->animationMultiplier;
    return m * vAnimation * GetSpeedModificator();
}

// Picks the rate that makes a ramp end after `length` world units, taking the mean of both world
// speeds as the travel speed. Slowing from 20 to 0 over 10 units, with world speeds 2 and 0, takes
// 2 * 10 / 2 = 10 seconds, hence a rate of -2.
float GroundNavPointEnemyController::GetTurnAcceleration(float length, float animationV0,
                                                         float animationEndV) const {
    return (animationEndV - animationV0) /
           (2 * length / (GetWorldSpeed(animationV0) + GetWorldSpeed(animationEndV)));
}

float GroundNavPointEnemyController::RootMotionStep() const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (!animator) return 0;
    const Vector3 delta = animator->DeltaPosition();
    return Vector3(delta.x, 0, delta.z).magnitude();
}

// ---- the straight leg ----

void GroundNavPointEnemyController::UpdateForwardData() {
    Vector3 offset = nextTargetPosition - transform().position();
    offset.y = 0;
    forwardDistance = offset.magnitude();
}

engine::Routine GroundNavPointEnemyController::MoveForward() {
    moveType = MoveType::Forward;
    desiredPosition = transform().position();
    bool endAlertTransition = false;
    Vector3 offset = nextTargetPosition - transform().position();
    offset.y = 0;
    const Vector3 direction = offset.normalized();
    forwardDistance = offset.magnitude();
    if (offset != Vector3::zero()) desiredRotation = engine::Quaternion::LookRotation(offset, Vector3::up());
    // A ramp in progress keeps control of the speed. For a calm or fully alerted enemy without
    // one, the speed is set outright; during the stages of an alert reaction it is left alone,
    // unless the enemy is freelance or a zombie.
    if (!accelerateRoutine) {
        if (const EnemyAnimatorNew* animator = enemyAnimator.Get()) {
            if (IsFreelance() || alertData.alertState == AlertState::MaxSpeed || IsZombie()) {
                SetAnimatorSpeedValue(animator->runSpeed);
            } else if (alertData.alertState == AlertState::None) {
                SetAnimatorSpeedValue(animator->walkSpeed);
            }
        }
    }
    while (forwardDistance > 0) {
        if (!IsTimeActive()) {
            co_await engine::WaitPhysicsStep{};
            continue;
        }
        if (isStuned) co_await Stun(nullptr);
        AlertStep(false, endAlertTransition, nullptr);
        const float d = RootMotionStep();
        // The last partial step is not applied: the turn starts from here.
        if (forwardDistance - d > 0) {
            desiredPosition = desiredPosition + direction * d;
            desiredPosition.y = transform().position().y;
        }
        forwardDistance -= d;
        co_await engine::WaitPhysicsStep{};
    }
    moveType = MoveType::None;
}

// ---- the turn ----

engine::Routine GroundNavPointEnemyController::Turning() {
    moveType = MoveType::Turning;
    bool endAlertTransition = false;
    TurningState state = TurningState::None;
    turnDistance = 0;
    const Point::TurnHandle turn = currentTurnData;  // kept alive for the whole turn
    const auto* navPoint = dynamic_cast<const NavPoint*>(NextPoint1());
    const bool stoppable = !isAlerted() && navPoint && navPoint->Type() == Point::PointType::Move &&
                           navPoint->idle && navPoint->stoppable;
    const float fastSpeed = IsFreelance() || isAlerted() ? stats.actionSpeed : stats.normalSpeed;
    // A calm enemy bound for a stoppable idle point slows to a stand. Otherwise the turn keeps a
    // share of the fast speed: a multiplier of 0.5 on 20 gives 10.
    const float slowSpeed = stoppable || !turn ? 0.0f : turn->turnSpeedMuliplier * fastSpeed;

    while (turn && turn->bezierCurve && turnDistance < turn->bezierCurve->Length()) {
        const BezierCurve3D& curve = *turn->bezierCurve;
        if (!IsTimeActive()) {
            co_await engine::WaitPhysicsStep{};
            continue;
        }
        if (isStuned) co_await Stun(&curve);
        AlertStep(true, endAlertTransition, &curve);
        // While the alert reaction slows, looks around or speeds up, it owns the speed, so the
        // turn's own phases are held back.
        if (alertData.alertState == AlertState::None || alertData.alertState == AlertState::MaxSpeed) {
            TurnPhases(state, stoppable, slowSpeed, fastSpeed);
        }
        turnDistance += RootMotionStep();
        bool end = false;
        const Vector3 point = MoveOnCurve(curve, turnDistance, end);
        // When the point on the curve has not moved, as with no root motion, the previous position
        // and rotation stay in force.
        if (point.x != nextTargetPosition.x || point.z != nextTargetPosition.z) {
            desiredPosition = point;
            Vector3 look = point - transform().position();
            look.y = 0;
            if (look != Vector3::zero())
                desiredRotation = engine::Quaternion::LookRotation(look, Vector3::up());
        }
        nextTargetPosition = point;
        if (end) break;
        co_await engine::WaitPhysicsStep{};
    }
    moveType = MoveType::None;
}

void GroundNavPointEnemyController::TurnPhases(TurningState& state, bool stoppable, float slowSpeed,
                                               float fastSpeed) {
    // The stop at an idle point runs on enemy time: with timeScaleEnemy at 0.5, a wait of 2 takes
    // 4 seconds of physics time. No phase changes until it has run out.
    if (time > 0) {
        time -= timeScaleEnemy * engine::Time::fixedDeltaTime();
        return;
    }
    const Point::TurnData& turn = *currentTurnData;
    switch (state) {
        case TurningState::None:
            if (!accelerateRoutine) {
                StartAccelerate(GetTurnAcceleration(turn.DistFirstHalf(), AnimatorSpeed(), slowSpeed),
                                slowSpeed);
            }
            state = TurningState::Deceleration;
            return;
        case TurningState::Deceleration:
            // Holds this phase until the ramp has landed on slowSpeed, whichever ramp brought it
            // there.
            if (AnimatorSpeed() != slowSpeed) return;
            if (stoppable) {
                time = engine::Random::Range(waitTimeMin, waitTimeMax);
                state = TurningState::Wait;
                return;
            }
            [[fallthrough]];  // not stoppable: the speed-up starts in the same pass
        case TurningState::Wait:
            if (!accelerateRoutine) {
                StartAccelerate(GetTurnAcceleration(turn.DistSecondHalf(), AnimatorSpeed(), fastSpeed),
                                fastSpeed);
            }
            state = TurningState::Acceleration;
            return;
        case TurningState::Acceleration:
            return;
    }
}

// ---- the alert reaction ----

void GroundNavPointEnemyController::AlertStep(bool inTurn, bool& endAlertTransition,
                                              const BezierCurve3D* curve) {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    const float runSpeed = animator ? animator->runSpeed : 0.0f;
    switch (alertData.alertState) {
        case AlertState::Deaccelerate:
            // The look-around begins only at a full stand, which the slowing ramp reaches exactly.
            if (AnimatorSpeed() == 0) {
                alertTime = stats.alertCooldown + alertData.additionalAlertCooldown;
                alertData.alertState = AlertState::LookAround;
                SetAnimatorTrigger("Alert");
            }
            return;
        case AlertState::LookAround:
            // Leaves the look-around animation shortly before the wait ends, so the blend is under
            // way when the run begins. With a wait of 2.5 and a transition time of 0.4, "Move"
            // fires once 0.4 seconds or less remain; the caller's flag keeps it from firing again
            // on each later step.
            if (!endAlertTransition && alertTime <= endAlertTransitionTime) {
                SetAnimatorTrigger("Move");
                endAlertTransition = true;
            }
            if (alertTime > 0) {
                alertTime -= engine::Time::fixedDeltaTime();
                return;
            }
            if (inTurn && curve) {
                // Reach the run speed by the curve's end, never faster than the acceleration.
                const float left = curve->Length() - turnDistance;
                // With 5 units left, a run speed of 40 and world speeds 0 and 4, the rate is 40 /
                // (10 / 4) = 16. With 2 units left it would be 40, and an acceleration of 20 caps
                // it, so the ramp then runs on past the curve.
                const float rate = runSpeed / (2 * left / (GetWorldSpeed(0) + GetWorldSpeed(runSpeed)));
                StartAccelerate(std::min(rate, acceleration), runSpeed);
            } else {
                StartAccelerate(acceleration, runSpeed);
            }
            alertData.alertState = AlertState::Accelerate;
            return;
        case AlertState::Accelerate:
            if (AnimatorSpeed() == runSpeed) alertData.alertState = AlertState::MaxSpeed;
            return;
        case AlertState::None:
        case AlertState::MaxSpeed:
            return;
    }
}
