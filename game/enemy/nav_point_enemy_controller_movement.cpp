// Route walking of the enemy controller: where an enemy starts, which point
// it walks to next, which turn it takes, the walk loop of legs and turns and
// the end of a route (escape, or a hunter's turn towards the player).

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/time_smoother.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"

using engine::Vector3;

namespace {

// A vector shorter than 0.00001 gives zero instead of a division by almost nothing. For example
// (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
Vector3 Direction(Vector3 v) {
    const float length = v.magnitude();
    return length < 0.00001f ? Vector3::zero() : v / length;
}

template <class T>
int IndexOf(const std::vector<engine::Ref<T>>& list, const Point* point) {
    // Points are compared by identity. The point must not be null, or an empty slot in the list
    // would match it; TurnSlot rules that out first. A missing point gives -1, which TurnAt
    // answers with no turn.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == point) return static_cast<int>(i);
    }
    return -1;
}

// Rows stand for the point the enemy comes from, columns for the one it goes to. The result points
// into the table itself, so it must not be kept across a change of the route's tables.
const Point::TurnHandle* TurnAt(const std::vector<Point::TurnDataArray>& table, int i, int j) {
    if (i < 0 || j < 0 || static_cast<size_t>(i) >= table.size()) return nullptr;
    const auto& row = table[static_cast<size_t>(i)].data;
    return static_cast<size_t>(j) < row.size() ? &row[static_cast<size_t>(j)] : nullptr;
}

// The slot of the turn from p1 round p2 to p3 in p2's tables, or none. The
// alert schedulers look turns up for every candidate route on the first
// shot's frame: the kind is told by Type(), not by a cast, and the handle is
// not copied.
const Point::TurnHandle* TurnSlot(const Point* p1, const Point* p2, const Point* p3) {
    if (!p1 || !p2 || !p3) return nullptr;
    // The kind of the middle point decides the table. At an attack point the row comes from
    // navPoints or previousPoints, depending on whether the enemy arrives from a move point or
    // from another attack point.
    if (p2->Type() == Point::PointType::Attack) {
        const auto* attack = static_cast<const AttackPoint*>(p2);
        const int i = p1->Type() == Point::PointType::Move ? IndexOf(attack->navPoints, p1)
                                                           : IndexOf(attack->previousPoints, p1);
        return TurnAt(attack->turnDataArray, i, IndexOf(attack->nextPoints, p3));
    }
    // A turn that leads from a walking point into an attack has its own table, with columns in the
    // order of attackPoints and not of nextPoints.
    if (p3->Type() == Point::PointType::Attack) {
        const auto* navPoint = dynamic_cast<const NavPoint*>(p2);
        if (!navPoint) return nullptr;
        return TurnAt(navPoint->attackTurnData, IndexOf(p2->previousPoints, p1),
                      IndexOf(navPoint->attackPoints, p3));
    }
    // The plain case: with p1 at previousPoints[1] and p3 at nextPoints[0], the turn is
    // turnDataArray[1].data[0].
    return TurnAt(p2->turnDataArray, IndexOf(p2->previousPoints, p1), IndexOf(p2->nextPoints, p3));
}

}  // namespace

// Puts the enemy on its route in a fixed order: start point, position, next point, facing, the
// point after that and the turn between them. Each step needs the one before it, and a route that
// ends early leaves the rest unset.
void NavPointEnemyController::SetStartData() {
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) {
        if (auto* renderer = animator->GetComponentInChildren<engine::MeshRenderer>(true)) {
            const Vector3 size = renderer->bounds().size();
            // The size is the volume of the bounding box, so 2 by 1.5 by 4 gives 12.
            boundSize = size.x * size.y * size.z;
        }
    }
    NavPointRoute* route = navPointRoute.Get();
    if (!route || route->points.empty()) return;

    Point* start = nullptr;
    if (route->forceStartIndex) {
        // A negative index counts as 0. One past the end leaves no start point, and the enemy then
        // stays where it was created.
        const auto index = static_cast<size_t>(std::max(0, route->statrtIndex));
        if (index < route->points.size()) start = route->points[index].Get();
    } else {
        std::vector<NavPoint*> idle;
        for (const auto& point : route->points) {
            if (NavPoint* navPoint = point.Get(); navPoint && navPoint->idle) idle.push_back(navPoint);
        }
        // Without a forced index a random idle point is taken, or the route's first point if none
        // is idle.
        start = idle.empty()
                    ? route->points.front().Get()
                    : idle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(idle.size())))];
    }
    if (!start) return;

    SetCurrentPoint(start);
    transform().SetPosition(start->transform().position());
    // The per-frame update smooths the body towards desiredPosition, so it must be set together
    // with the position or the body would drift off its start point.
    desiredPosition = start->transform().position();
    SetNextPoint1(GetNextPoint(start, nullptr));
    Point* next = NextPoint1();
    if (!next) return;
    Vector3 look = next->transform().position() - transform().position();
    look.y = 0;
    desiredRotation = rotation = engine::Quaternion::LookRotation(look, Vector3::up());
    transform().SetRotation(rotation);
    SetNextPoint2(GetNextPoint(next, start));
    if (NextPoint2()) SetTurnData();
}

void NavPointEnemyController::ForcePosition() {
    if (!isUnderwater) {
        Vector3 position = transform().position();
        if (const EnemyMovement* movement = em.Get()) {
            const float smoothedFrameTime = Vexmo::TimeSmoother::Instance()->SmoothDeltaTime();
            // The height closes on the terrain by at most 10 units per second instead of snapping:
            // a frame of 0.02 seconds moves it by up to 0.2.
            position.y = engine::Mathf::MoveTowards(position.y, movement->getPointTerrainHeight().y,
                                                    smoothedFrameTime * 10);
        }
        transform().SetPosition(position);
        desiredPosition = position;
    }
    if (EnemyMovement* movement = em.Get()) movement->RaycastFast(true);
}

Point* NavPointEnemyController::GetNextPoint(Point* point, const Point* bannedPoint) const {
    if (!point) return nullptr;
    std::vector<Point*> candidates;
    if (point->Type() == Point::PointType::Move) {
        if (!point->nextPoints.empty()) {
            // First choice: idle points other than the banned one. A move point without next
            // points leads on to its attack points instead.
            candidates = GetPointList(point, true, bannedPoint);
        } else if (const auto* navPoint = dynamic_cast<const NavPoint*>(point)) {
            for (const auto& attack : navPoint->attackPoints) {
                if (AttackPoint* a = attack.Get()) candidates.push_back(a);
            }
        }
    }
    // The fallback takes any next point and drops both filters. With next points A (idle, banned)
    // and B (not idle), the first pass finds nothing and A or B is drawn here, so the ban is a
    // preference and an enemy in a dead end can turn back.
    if (candidates.empty()) {
        for (const auto& next : point->nextPoints) {
            if (Point* p = next.Get()) candidates.push_back(p);
        }
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<Point*> NavPointEnemyController::GetPointList(Point* point, bool idle,
                                                          const Point* bannedPoint) const {
    std::vector<Point*> list;
    if (!point || point->Type() == Point::PointType::Attack) return list;
    for (const auto& next : point->nextPoints) {
        Point* p = next.Get();
        if (p && p != bannedPoint && p->IsIdlePoint() == idle) list.push_back(p);
    }
    return list;
}

Point::TurnHandle NavPointEnemyController::GetTurnData(Point* p1, Point* p2, Point* p3) {
    const Point::TurnHandle* slot = TurnSlot(p1, p2, p3);
    return slot ? *slot : nullptr;
}

const Point::TurnData* NavPointEnemyController::FindTurnData(const Point* p1, const Point* p2,
                                                             const Point* p3) {
    const Point::TurnHandle* slot = TurnSlot(p1, p2, p3);
    return slot ? slot->get() : nullptr;
}

// Looks up the turn round the next point and sets where the straight leg ends: at the start of the
// turn's curve, or at the point itself if nothing follows it. A null turn is stored too, and that
// is how Move learns that the route is over.
void NavPointEnemyController::SetTurnData() {
    currentTurnData = GetTurnData(CurrentPoint(), NextPoint1(), NextPoint2());
    if (!CurrentPoint() || !NextPoint1()) return;
    if (!NextPoint2()) {
        nextTargetPosition = CheckGravity(NextPoint1()->transform().position());
    } else if (currentTurnData && currentTurnData->bezierCurve) {
        nextTargetPosition = CheckGravity(currentTurnData->bezierCurve->p0);
    }
}

void NavPointEnemyController::UpdatePoints() {
    // The points shift in this order, since each line reads what the next one overwrites: A, B, C
    // become B, C and a new point chosen from C with B banned. Past the end of a route
    // GetNextPoint gets null and returns null.
    SetCurrentPoint(NextPoint1());
    SetNextPoint1(NextPoint2());
    SetNextPoint2(GetNextPoint(NextPoint1(), CurrentPoint()));
}

void NavPointEnemyController::RecalculatePoints() {
    // During a turn the enemy is already on a curve towards nextPoint2, so that point must not
    // change under it.
    if (isTurning) return;
    SetNextPoint2(GetNextPoint(NextPoint1(), CurrentPoint()));
    SetTurnData();
}

void NavPointEnemyController::StartAlertRoute() {
    // The flag is set before the points move on, so the choice of the next point is already made
    // by an alerted enemy.
    SetAlerted(true);
    UpdatePoints();
    if (isTurning) return;
    SetTurnData();
    UpdateForwardData();
}

void NavPointEnemyController::StartMove() {
    SetupPointingArrow();
    // Stopping by name first keeps a second call from running two walk loops on the same points.
    StopRoutine("Move");
    StartRoutine("Move");
}

void NavPointEnemyController::StopMove() {
    move = false;
    currentCurveDistanceIndex = 0;
    isTurning = false;
    // The routine is cut off at its wait and never reaches OnMoveEnd, so a stopped enemy does not
    // count as escaped.
    StopRoutine("Move");
}

void NavPointEnemyController::StopAll() {
    StopAllRoutines();
    StopMove();
}

// The walk loop: a straight leg, a turn, then the points move on by one. With points A, B, C the
// enemy walks towards B, turns round B and goes on with B, C and the next. The loop ends after the
// first leg without a turn, and OnMoveEnd then decides the enemy's fate.
engine::Routine NavPointEnemyController::Move() {
    move = true;
    while (move) {
        co_await MoveForward();
        if (!currentTurnData) {
            move = false;
            isTurning = false;
            break;
        }
        isTurning = true;
        co_await Turning();
        UpdatePoints();
        SetTurnData();
        isTurning = false;
    }
    OnMoveEnd(CurrentPoint(), NextPoint1());
}

engine::Routine NavPointEnemyController::MoveForward() {
    // The base versions only let a frame pass. The wait matters: a kind that leaves one of them as
    // it is would otherwise let Move spin without giving the frame back.
    co_await engine::NextFrame{};
}

engine::Routine NavPointEnemyController::Turning() {
    co_await engine::NextFrame{};
}

engine::Routine NavPointEnemyController::MoveToPlayer(BezierCurve3D /*bezier*/) {
    co_await engine::NextFrame{};
}

void NavPointEnemyController::OnMoveEnd(Point* previous, Point* current) {
    // Only a hunter that arrives at an attack point goes on to the player. Any other enemy at the
    // end of its route has escaped: the mission is told and the body removed.
    if (stats.type != TypesOfEnemies::Hunter || !previous || !current ||
        current->Type() != Point::PointType::Attack) {
        if (MissionProgressController* progress = MissionProgressController::instance.Get()) {
            progress->TargetEscaped(*this);
        }
        // Destroyed, not pooled: its pooled effects go back first.
        ReleasePooledObjects();
        engine::Destroy(gameObject());
        return;
    }
    const Vector3 c = current->transform().position();
    const Vector3 dPrev = Direction(previous->transform().position() - c);
    const Vector3 dPlayer = Direction(PlayerPosition() - c);
    const float angle = engine::Vector2::Angle({dPrev.x, dPrev.z}, {dPlayer.x, dPlayer.z});
    // The bend gets wider the closer the player lies to the way the enemy came. At 0 degrees a is
    // 1, reach 3 and h 1; at 180 degrees, straight ahead, a is 0, reach 1 and h 0.5.
    const float a = 1 - angle / 180;
    const float reach = 1 + 2 * a;
    const float h = 0.5f + 0.5f * a;
    // The corner k lies ahead of the point, so the curve leaves in the walking direction and ends
    // heading along dPlayer. Coming from -x with the player at +z, the angle is 90, reach 2 and h
    // 0.75; from c at the origin the curve runs through the control points (1.25, 0, 0) and (2, 0,
    // 0.75) to (2, 0, 2).
    const Vector3 k = c - dPrev * reach;
    StartRoutine(MoveToPlayer(BezierCurve3D(c, k + dPrev * h, k + dPlayer * h, k + dPlayer * reach)));
}

Vector3 NavPointEnemyController::MoveOnCurve(const BezierCurve3D& bezier, float distance, bool& end) {
    const auto& table = bezier.Distance();
    // The search resumes at the index of the last call, so distance should only grow along one
    // curve. With a table of 0, 1, 2, 3 and a distance of 1.5, entry 2 is the first beyond it, the
    // index becomes 1 and the curve is read at 1/4.
    for (size_t i = static_cast<size_t>(std::max(0, currentCurveDistanceIndex)); i < table.size(); ++i) {
        if (table[i] > distance) {
            currentCurveDistanceIndex = std::max(0, static_cast<int>(i) - 1);
            end = false;
            return CheckGravity(bezier.GetPoint(static_cast<float>(currentCurveDistanceIndex) /
                                                static_cast<float>(table.size())));
        }
    }
    end = true;
    // Back to 0 for the next curve, whose search would otherwise start in the middle of its table.
    currentCurveDistanceIndex = 0;
    return CheckGravity(bezier.GetPoint(1));
}

Vector3 NavPointEnemyController::CheckGravity(Vector3 pos) const {
    // Kinds under gravity keep the body's present height, so route points and curves steer them
    // only sideways.
    if (UseGravity()) pos.y = transform().position().y;
    return pos;
}

void NavPointEnemyController::MoveWithAnim() {
    StartRoutine("MoveWithAnimC");
}

engine::Routine NavPointEnemyController::MoveWithAnimC() {
    move = true;
    // The direction is fixed when the routine starts, and only the length of each animation step
    // is used: a step of (0.3, 0.1, 0.4) loses its height and moves the target 0.5 along it. The
    // loop does not look at `move`; it runs until it is stopped from outside.
    const Vector3 direction = transform().forward().normalized();
    while (true) {
        Vector3 delta = enemyAnimator ? enemyAnimator->DeltaPosition() : Vector3::zero();
        delta.y = 0;
        desiredPosition = desiredPosition + direction * delta.magnitude();
        desiredPosition.y = transform().position().y;
        co_await engine::WaitPhysicsStep{};
    }
}

void NavPointEnemyController::StartAnimatorSpeedAccelerate(float time, float newSpeed) {
    const EnemyAnimatorNew* animator = enemyAnimator.Get();
    if (!animator || !animator->animator) return;
    const float oldSpeed = animator->animator->GetFloat("TimeScale");
    // The rate of change is spread over the whole time: from 0.5 to 1.5 in 2 seconds gives 0.5 per
    // second.
    StartRoutine(AnimatorSpeedAccelerate(oldSpeed, newSpeed, (newSpeed - oldSpeed) / time));
}

engine::Routine NavPointEnemyController::AnimatorSpeedAccelerate(float oldSpeed, float newSpeed,
                                                                 float acceleration) {
    float rate = oldSpeed;
    // This only ramps upwards. A new speed at or below the old one skips the loop and is set at
    // once, and the last line sets the exact value so that no frame overshoots it.
    while (rate < newSpeed) {
        rate += engine::Time::deltaTime() * acceleration;
        if (rate >= newSpeed) break;
        if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetAnimatorSpeed(rate);
        co_await engine::NextFrame{};
    }
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetAnimatorSpeed(newSpeed);
}
