// How a ground enemy's walk ends: the side it falls on and the death move
// that follows the animation, and a predator's run from its attack point
// at the player into the QTE attack.

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point.h"
#include "game/mission/game_controller.h"

using engine::Vector3;

namespace {

// Compares by address, not by value, and gives the first match. The -1 for a point that is not in
// the list is turned into Both by SideAt.
template <class T>
int IndexOf(const std::vector<engine::Ref<T>>& list, const Point* point) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == point) return static_cast<int>(i);
    }
    return -1;
}

// An index outside the list falls back to Both, which covers a missing link as well as a side list
// shorter than its link list.
template <class Side>
Point::DeathSide SideAt(const std::vector<Side>& sides, int index) {
    if (index < 0 || static_cast<size_t>(index) >= sides.size()) return Point::DeathSide::Both;
    return sides[static_cast<size_t>(index)];
}

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// ---- death ----

Point::DeathSide GroundNavPointEnemyController::GetDeathSide() const {
    // Picks the stretch of route the body is on. With a first half of 3, a turn distance of 3
    // still counts as the way from the current point to the next, and 3.5 as the way from the next
    // point to the one after.
    const Point::TurnData* turn = CurrentTurnData().get();
    const bool pastMiddle = IsTurning() && turn && turnDistance > turn->DistFirstHalf();
    Point* from = pastMiddle ? NextPoint1() : CurrentPoint();
    Point* to = pastMiddle ? NextPoint2() : NextPoint1();
    if (!from || !to) return Point::DeathSide::Both;
    // Has to run before the lookup: for a nav point it pads attackDeathSides to the number of
    // attack points.
    from->CheckDeathSide();
    // These links are held in nextPoints. The remaining case, a nav point leading to an attack
    // point, has its own link list and sides.
    if (from->Type() == Point::PointType::Attack || to->Type() == Point::PointType::Move) {
        return SideAt(from->deathSides, IndexOf(from->nextPoints, to));
    }
    const auto* navPoint = dynamic_cast<const NavPoint*>(from);
    if (!navPoint) return Point::DeathSide::Both;
    return SideAt(navPoint->attackDeathSides, IndexOf(navPoint->attackPoints, to));
}

void GroundNavPointEnemyController::Death(HitBoxType hitType) {
    NavPointEnemyController::Death(hitType);
    CancelPendingStarts();
    StartRoutine(DeathMove());
}

void GroundNavPointEnemyController::QTEDeath(HitBoxType hitType) {
    NavPointEnemyController::QTEDeath(hitType);
    CancelPendingStarts();
    StartRoutine(DeathMove());
}

// Has no end of its own and runs until it is stopped, as Reset does. It shifts only the target;
// FrameUpdate moves the body, and the Death move type lets it do so even when move is false.
engine::Routine GroundNavPointEnemyController::DeathMove() {
    // Init returns before StartLogic for a showcase enemy, so ForcePosition is not run there.
    // Without this line the body would glide to whatever target was last stored.
    if (isShowcase) desiredPosition = transform().position();
    moveType = MoveType::Death;
    while (true) {
        // The body follows the death animation's root motion on the ground.
        const EnemyAnimatorNew* animator = enemyAnimator.Get();
        if (animator) desiredPosition = desiredPosition + Horizontal(animator->DeltaPosition());
        co_await engine::WaitPhysicsStep{};
    }
}

// ---- approach and attack ----

void GroundNavPointEnemyController::Attack() {
    EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (animator && animator->animator) {
        animator->animator->SetTrigger("AttackAnimationOn");
        animator->animator->SetTrigger("Attack");
    }
    GameController::LaunchQTE(*this);
}

// Exactly qteDistance is still too far. The flag belongs to the calling routine, so a fresh run
// towards the player may attack again.
void GroundNavPointEnemyController::AttackCheck(bool& qteStarted) {
    if (qteStarted || GetDistanceToPlayer() >= qteDistance) return;
    StartAttacking();
    // Tried once: a mission that is over does not get asked again.
    qteStarted = true;
}

// Runs the curve first, then straight at the player. The curve is taken by value because the
// routine outlives the call that starts it.
engine::Routine GroundNavPointEnemyController::MoveToPlayer(BezierCurve3D bezier) {
    moveType = MoveType::ToPlayer;
    FreezePlayer();
    bool qteStarted = false;
    bool moveOnCurve = true;
    turnDistance = 0;
    co_await engine::WaitPhysicsStep{};
    while (moveOnCurve) {
        if (!IsTimeActive()) {
            // The wait is needed before continue; without it the loop would spin forever inside
            // one step.
            co_await engine::WaitPhysicsStep{};
            continue;
        }
        if (isStuned) co_await Stun(nullptr);
        turnDistance += RootMotionStep();
        bool end = false;
        const Vector3 point = MoveOnCurve(bezier, turnDistance, end);
        // A step that yields the same point leaves target and facing alone. At the curve's end the
        // facing is left to the turn towards the player below.
        if (point.x != nextTargetPosition.x || point.z != nextTargetPosition.z) {
            desiredPosition = point;
            if (!end)
                desiredRotation =
                    engine::Quaternion::LookRotation(Horizontal(point - transform().position()));
        }
        nextTargetPosition = point;
        AttackCheck(qteStarted);
        moveOnCurve = !end;
        // The last curve step does not wait here, since the straight run opens with its own wait
        // and a second one would cost a step.
        if (moveOnCurve) co_await engine::WaitPhysicsStep{};
    }
    const Vector3 offset = Horizontal(PlayerPosition() - transform().position());
    desiredRotation = engine::Quaternion::LookRotation(offset);
    // Measured once: the run ends by ground covered, not by arrival. At 12 units and 0.5 a step it
    // takes 24 steps, while the direction is aimed anew on each of them.
    const float totalDistance = offset.magnitude();
    currentDistanceToPlayer = 0;
    while (currentDistanceToPlayer < totalDistance) {
        co_await engine::WaitPhysicsStep{};
        if (isStuned) co_await Stun(nullptr);
        // Queued for the next QTE, it holds its place.
        if (!IsTimeActive() || enemyState == EnemyState::QTEQueued) continue;
        const Vector3 direction = (PlayerPosition() - transform().position()).normalized();
        StepTowardPlayer(direction, qteStarted);
    }
    moveType = MoveType::None;
}

void GroundNavPointEnemyController::StepTowardPlayer(Vector3 direction, bool& qteStarted) {
    const float d = RootMotionStep();
    currentDistanceToPlayer += d;
    desiredPosition = desiredPosition + direction * d;
    // The direction may point up or down at the player, so the height is put back to the body's
    // own.
    desiredPosition.y = transform().position().y;
    AttackCheck(qteStarted);
}

void GroundNavPointEnemyController::ResetMoveToPlayer(float distance, float animTime) {
    // Comes first, so that an earlier run cannot go on shifting the same target beside the new
    // one.
    StopAllRoutines();
    const Vector3 player = PlayerPosition();
    const Vector3 dir = (transform().position() - player).normalized();
    // Puts the enemy on its own side of the player: player at x 0, enemy at x 10 and distance 4
    // give x 4, and the run then goes along -x.
    desiredPosition = player + dir * distance;
    desiredRotation = engine::Quaternion::LookRotation(Horizontal(player - desiredPosition));
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) {
        animator->SetSpeed(animator->runSpeed);
        if (animator->animator) animator->animator->Play(attackStateHash, 0, animTime);
    }
    // The routine started below does not set the move type itself, and FrameUpdate needs it to
    // move the body.
    moveType = MoveType::ToPlayer;
    StartRoutine(MoveToPlayerAfterReset(dir * -1.0f, distance));
}

// Keeps the direction it was given instead of aiming anew, and stops once the given distance has
// been covered.
engine::Routine GroundNavPointEnemyController::MoveToPlayerAfterReset(Vector3 direction, float distance) {
    bool qteStarted = false;
    currentDistanceToPlayer = 0;
    while (currentDistanceToPlayer < distance) {
        co_await engine::WaitPhysicsStep{};
        if (enemyState == EnemyState::QTEQueued) continue;
        StepTowardPlayer(direction, qteStarted);
    }
    moveType = MoveType::None;
}
