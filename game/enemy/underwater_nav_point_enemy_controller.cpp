/*
 * Steers a swimming enemy along route legs, turn curves and a final approach to the player.
 * StartLogic sets the starting state and calls StartMove; the movement routines advance by physics
 * steps and write desiredPosition, desiredRotation and moveType rather than moving the transform
 * themselves. Legs and turns take their step from SwimStep, which carries the alert boost, while
 * the approach uses ApproachStep without it. Both approach routines share AttackCheck, so the
 * attack can begin on the way in, before arrival.
 */
#include "game/enemy/underwater_nav_point_enemy_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/layer_mask.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_tuning.h"
#include "game/enemy/nav_point.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon.h"

using engine::Vector3;

namespace {

// The alert lerp of the speed modificator: factor clamped to [0, 1].
float Blend(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// 0 stands for no shot yet, and a missing weapon reads the same way.
float FirstShotTime() {
    const Weapon* weapon = Weapon::instance.Get();
    return weapon ? weapon->lastTimeShoot : 0.0f;
}

bool IsFreelanceHunt() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission && mission->thisMission.type == MissionModes::FreelanceHunter;
}

// A zero offset has no direction to look along, so the caller's fallback rotation is kept.
engine::Quaternion Facing(Vector3 offset, engine::Quaternion otherwise) {
    return offset == Vector3::zero() ? otherwise : engine::Quaternion::LookRotation(offset, Vector3::up());
}

}  // namespace

// ---- engine callbacks ----

void UnderwaterNavPointEnemyController::OnConstruct() {
    // The base's creation work waits for the spawner's call.
    layer_mask = engine::LayerMask::GetMask("Terrain");
    attackStateHash = engine::Animator::StringToHash("swim_attack");
    isUnderwater = true;
}

void UnderwaterNavPointEnemyController::DeclareMethods(engine::MethodTable& table) const {
    NavPointEnemyController::DeclareMethods(table);
    // DeathMove starts this routine by name, so the string must match the one used there.
    table.Add("SlowDownDeath", &UnderwaterNavPointEnemyController::SlowDownDeath);
    table.Add("NormalSpeedAnimation", &UnderwaterNavPointEnemyController::NormalSpeedAnimation);
}

// ---- start and reset ----

void UnderwaterNavPointEnemyController::StartLogic() {
    if (initialized) return;
    desiredRotation = rotation = transform().rotation();
    initialized = true;
    // Set before StartMove, because the swim steps need it in GetSpeedModificator.
    speedBoostTime = EnemyTuning::kSpeedBoostTime.Get();
    // Swimmers do not wait for the game start: no trigger, no placement.
    SetStartData();
    StartMove();
}

void UnderwaterNavPointEnemyController::Reset() {
    NavPointEnemyController::Reset();
    if (engine::GameObject* bubbles = bubblesParticle.Get()) bubbles->SetActive(false);
    StopMove();
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) {
        animator->SetSpeed(0);
        animator->ResetAnimator();
    }
    moveType = MoveType::None;
    // The goal is put where the body is, so no old target is left over.
    desiredPosition = transform().position();
}

// ---- time and speed ----

float UnderwaterNavPointEnemyController::GetTimeScale() const {
    if (isShowcase) return 1;
    return StateTimeScale(timeScaleEnemy * (isStuned ? 0.25f : 1.0f));
}

float UnderwaterNavPointEnemyController::GetSpeedModificator() const {
    if (IsDead()) return 1;
    const float m = speedModificator;
    const float shot = FirstShotTime();
    const auto now = static_cast<float>(engine::Time::time());
    // A shot alerts the swimmer at its next speed query (NoticeShot); it swims as alerted already.
    const bool alerted = isAlerted() || shot != 0;
    // The boost window lasts until shot + speedBoostTime + fadeSpeed. With a shot at 10, a boost
    // time of 5 and fadeSpeed 0.25 it runs to 15.25, and the blend reaches full boost at 14, after
    // 1 / 0.25 = 4 seconds. The fade-out below counts from 14.75, so it begins at factor 0.125 and
    // is complete at 18.75.
    if (alerted && shot + speedBoostTime >= now - fadeSpeed) {
        return Blend(normalSpeedMod * m, alertBoostMod * m, (now - shot) * fadeSpeed);
    }
    if (!alerted) return normalSpeedMod * m;
    // The fade-out starts from the full boost: at the hand-over the speed jumps up.
    return Blend(alertBoostMod * m, alertSpeedMod * m,
                 fadeSpeed * (now - (shot + speedBoostTime - fadeSpeed)));
}

// Built on the animator's speed, whereas SwimStep uses stats.actionSpeed. Without an animator it
// is 0, a case TimeToQTE handles apart.
float UnderwaterNavPointEnemyController::GetSpeed() const {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    return animator ? animator->Speed() * GetSpeedModificator() : 0.0f;
}

// GetSpeedModificator is const and can only reckon as if alerted; this makes the alert real, so
// the routines call it before SwimStep.
void UnderwaterNavPointEnemyController::NoticeShot() {
    if (FirstShotTime() != 0 && !isAlerted()) SetAlerted(true);
}

float UnderwaterNavPointEnemyController::SwimStep() const {
    return stats.actionSpeed * GetSpeedModificator() * GetTimeScale() * engine::Time::fixedDeltaTime();
}

// Leaves out the speed modificator, so neither the boost nor its fade changes the pace of the
// approach.
float UnderwaterNavPointEnemyController::ApproachStep() const {
    return stats.actionSpeed * GetTimeScale() * engine::Time::fixedDeltaTime();
}

float UnderwaterNavPointEnemyController::TimeToQTE() {
    if (enemyState != EnemyState::Normal || stats.hp < 0) return -1;
    const float beyond = (PlayerPosition() - transform().position()).magnitude() - qteDistance;
    const float speed = GetSpeed();
    // Before the first alert "Speed" is 0: from outside it never gets there
    // (the cap), from inside it is there already.
    if (!(speed > 0)) return beyond > 0 ? kMaxTimeToQTE : 0.0f;
    // With the player 12 away, a qteDistance of 4 and a speed of 2, the answer is 4 seconds; from
    // 60 away, 28 is cut to 20.
    return std::min(kMaxTimeToQTE, beyond / speed);
}

// ---- alert and stun ----

void UnderwaterNavPointEnemyController::Stun() {
    SlowMotion(EnemyTuning::kStunTime.Get());
}

void UnderwaterNavPointEnemyController::StartAlertRoute() {
    SetAlerted(true);
    // The alert must already be set, because GetNextPoint looks at it: in a freelance hunt the
    // second point may now be an attack point, and the turn data has to follow the new choice. A
    // turn under way keeps its points.
    if (!IsTurning() && NextPoint1() && NextPoint2()) {
        SetNextPoint2(GetNextPoint(NextPoint1(), nullptr));
        SetTurnData();
    }
    // The inner max keeps the upper bound from falling below 1, since std::clamp needs ordered
    // bounds. With a maximum of 3, a boost of 4 plays at 3 and one of 0.5 at 1.
    if (EnemyAnimatorNew* animator = enemyAnimator.Get())
        animator->SetSpeed(std::clamp(alertBoostMod, 1.0f, std::max(1.0f, maxAnimationSpeed)));
    if (engine::GameObject* bubbles = bubblesParticle.Get()) bubbles->SetActive(true);
}

void UnderwaterNavPointEnemyController::NormalSpeedAnimation() {
    StartAnimatorSpeedAccelerate(normalSpeedMod, 5);
}

Point* UnderwaterNavPointEnemyController::GetNextPoint(Point* point, const Point* /*bannedPoint*/) const {
    if (!point) return nullptr;
    const auto* navPoint = dynamic_cast<const NavPoint*>(point);
    // The detour is taken only from a point that is not itself an attack point; from there the
    // swimmer goes on through nextPoints.
    if (isAlerted() && point->Type() != Point::PointType::Attack && IsFreelanceHunt() && navPoint &&
        !navPoint->attackPoints.empty()) {
        const auto& attacks = navPoint->attackPoints;
        return attacks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(attacks.size())))].Get();
    }
    const auto& next = point->nextPoints;
    // Checked before the draw, because an empty list has no valid index.
    if (next.empty()) return nullptr;
    return next[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(next.size())))].Get();
}

// ---- swimming legs and turns ----

engine::Routine UnderwaterNavPointEnemyController::MoveForward() {
    moveType = MoveType::Forward;
    desiredPosition = transform().position();
    const Vector3 offset = nextTargetPosition - transform().position();
    const Vector3 direction = offset.normalized();
    // Looking along the offset in three dimensions: the swimmer pitches up or down.
    desiredRotation = Facing(offset, desiredRotation);
    const float distance = offset.magnitude();
    float covered = 0;
    while (covered < distance) {
        if (IsTimeActive()) {
            NoticeShot();
            const float s = SwimStep();
            // The last partial step is not applied: the turn starts from here.
            if (distance > covered + s) desiredPosition = desiredPosition + direction * s;
            // Counted even when the step is not applied, or the loop would never end. With a
            // distance of 1 and steps of 0.3 the goal moves to 0.9, and the fourth step only
            // brings covered to 1.2.
            covered += s;
        }
        co_await engine::WaitPhysicsStep{};
    }
    moveType = MoveType::None;
}

engine::Routine UnderwaterNavPointEnemyController::Turning() {
    const Point::TurnHandle turn = currentTurnData;  // kept alive for the whole turn
    if (!turn || !turn->bezierCurve) co_return;
    const float k = turn->turnSpeedMuliplier;
    float d = 0;
    bool end = false;
    while (!end && stats.hp > 0) {
        if (IsTimeActive()) {
            NoticeShot();
            // Sampled by the table's entry count, not the curve's length: a
            // short turn stays near the curve's start value.
            const float c = turn->speedCurve ? turn->speedCurve->Evaluate(d / 1001.0f) : 0.0f;
            // The curve value blends the step between plain speed at 0 and k times that at 1: with
            // k = 0.5 and c = 0.5 the factor is 0.75.
            d += (c * (k - 1) + 1) * SwimStep();
            const Vector3 point = MoveOnCurve(*turn->bezierCurve, d, end);
            // nextTargetPosition holds the previous sample here, so an unchanged point leaves goal
            // and heading alone.
            if (point != nextTargetPosition) {
                desiredPosition = point;
                desiredRotation = Facing(point - transform().position(), desiredRotation);
            }
            nextTargetPosition = point;
        }
        co_await engine::WaitPhysicsStep{};
    }
}

// ---- approach and attack ----

Vector3 UnderwaterNavPointEnemyController::ApproachTarget() const {
    return PlayerPosition() + Vector3::up() * kApproachHeight;
}

void UnderwaterNavPointEnemyController::AttackCheck(bool& qteStarted) {
    // The flag belongs to the calling routine, so a restarted approach may attack again. Standing
    // exactly at qteDistance does not count as inside.
    if (qteStarted || GetDistanceToPlayer() >= qteDistance) return;
    StartAttacking();
    qteStarted = true;
}

engine::Routine UnderwaterNavPointEnemyController::MoveToPlayer(BezierCurve3D bezier) {
    moveType = MoveType::ToPlayer;
    bool qteStarted = false;
    FreezePlayer();
    float curveDistance = 0;
    bool end = false;
    co_await engine::WaitPhysicsStep{};
    while (!end) {
        if (IsTimeActive()) {
            curveDistance += ApproachStep();
            const Vector3 point = MoveOnCurve(bezier, curveDistance, end);
            if (point != nextTargetPosition) {
                desiredPosition = point;
                // The last curve point sets no heading, because the straight part below turns the
                // swimmer to the player at once.
                if (!end) desiredRotation = Facing(point - transform().position(), desiredRotation);
            }
            nextTargetPosition = point;
            AttackCheck(qteStarted);
        }
        // No wait after the final sample, so the straight part is set up in the same physics step.
        if (!end) co_await engine::WaitPhysicsStep{};
    }
    // Target, direction and length are read once here; a player who moves afterwards is not
    // followed.
    nextTargetPosition = ApproachTarget();
    const Vector3 offset = nextTargetPosition - transform().position();
    desiredRotation = Facing(offset, desiredRotation);
    const Vector3 direction = offset.normalized();
    const float straight = offset.magnitude();
    currentDistanceToPlayer = 0;
    while (currentDistanceToPlayer < straight) {
        // The wait comes before the time check, so the continue below cannot spin without
        // yielding.
        co_await engine::WaitPhysicsStep{};
        if (!IsTimeActive()) continue;
        const float s = ApproachStep();
        currentDistanceToPlayer += s;
        // Unlike in MoveForward the last step is applied whole, so the goal may pass the target by
        // less than one step.
        desiredPosition = desiredPosition + direction * s;
        AttackCheck(qteStarted);
    }
    moveType = MoveType::None;
}

void UnderwaterNavPointEnemyController::ResetMoveToPlayer(float distance, float animTime) {
    // An approach still running would write the same goal fields as the new one, so it is stopped
    // first.
    StopAllRoutines();
    nextTargetPosition = ApproachTarget();
    const Vector3 dir = (transform().position() - nextTargetPosition).normalized();
    // The swimmer is put back on the line from the target through its present position: 10 away
    // with a distance of 6, its goal becomes 6 away. The routine then gets the reversed direction,
    // towards the target.
    desiredPosition = nextTargetPosition + dir * distance;
    desiredRotation = Facing(nextTargetPosition - desiredPosition, desiredRotation);
    if (EnemyAnimatorNew* animator = enemyAnimator.Get(); animator && animator->animator)
        animator->animator->Play(attackStateHash, 0, animTime);
    moveType = MoveType::ToPlayer;
    StartRoutine(MoveToPlayerAfterReset(dir * -1.0f, distance));
}

engine::Routine UnderwaterNavPointEnemyController::MoveToPlayerAfterReset(Vector3 direction, float distance) {
    bool qteStarted = false;
    currentDistanceToPlayer = 0;
    while (currentDistanceToPlayer < distance) {
        co_await engine::WaitPhysicsStep{};
        // Only a queued QTE holds the swimmer here, not IsTimeActive; a time scale of 0 still
        // gives steps of 0.
        if (enemyState == EnemyState::QTEQueued) continue;
        const float s = ApproachStep();
        currentDistanceToPlayer += s;
        desiredPosition = desiredPosition + direction * s;
        AttackCheck(qteStarted);
    }
    moveType = MoveType::None;
}

void UnderwaterNavPointEnemyController::Attack() {
    EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (animator && animator->animator) {
        animator->animator->SetTrigger("AttackAnimationOn");
        animator->animator->SetTrigger("Attack");
    }
    // Launched even without an animator; only the triggers depend on one.
    GameController::LaunchQTE(*this);
}
