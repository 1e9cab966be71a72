/*
 * Times an enemy's run along a list of points and works out when it would pass each crossing on
 * the way. The enemy's place and the points are cut into a plan of straight and turning parts, and
 * each part takes the clock, speed and alert state left by the one before. CalculateTimes must run
 * before CalculateCrossPointsTimes, which reads the stored parts and fills the records that the
 * validity checks, StandingToClear and the booking step share. Retiming clears those records, so
 * they have to be computed again before a route is tested or handed over. Handing a route over
 * books its windows in the spawner's crossings, where routes tested later run into them.
 */
#include "game/enemy/alert_route.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/enemy/cross_point_manager.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/mission/base_spawner.h"

namespace {

// Height is dropped, so a slope between two points does not lengthen the segment.
float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

float HorizontalDistance(const Point* a, const Point* b) {
    return HorizontalDistance(a->transform().position(), b->transform().position());
}

}  // namespace

// The enemy is kept as a raw pointer and read without a null check by nearly every method, so it
// must be set and must outlive the route.
AlertRoute::AlertRoute(std::vector<Point*> pointList, GroundNavPointEnemyController* enemy)
    : pointList(std::move(pointList)), enemy(enemy) {}

// ---- the whole route ----

void AlertRoute::CalculateTimes(AlertType alertType, float reactionTime, float additionalAlertCooldown) {
    // The lists are reused from pass to pass: a scheduler retimes every
    // candidate on every pass and should not allocate each time.
    routeDataArray.resize(pointList.size());
    for (auto& parts : routeDataArray) parts.clear();
    // The old crossing records belong to the previous reaction time; if they stayed, a route could
    // be tested or booked with windows that no longer match its timing.
    crossPointTimeList.clear();
    StartValues(alertType, reactionTime, additionalAlertCooldown);
    ReadGeometry(nullptr);
    for (const PlannedPart& part : plan) {
        AddPart(routeDataArray[part.segment], part.type, part.turn, part.distance);
    }
}

// Gives the same total as CalculateTimes up to rounding, but stores no parts. The parts left by an
// earlier CalculateTimes stay as they were, so crossing times cannot be taken from this call.
float AlertRoute::CalculateTotalTime(AlertType alertType, float reactionTime, float additionalAlertCooldown) {
    crossPointTimeList.clear();
    StartValues(alertType, reactionTime, additionalAlertCooldown);
    ReadGeometry(nullptr);
    for (size_t k = 0; k < plan.size(); ++k) {
        // Run is the last state and is never left, so the rest of the route can be taken from the
        // sum made in ReadGeometry instead of timing part by part.
        if (state == AlertState::Run) {
            // Running, every later part takes the same time whatever came before.
            time += plan[k].runTimeFromHere;
            break;
        }
        const PlannedPart& part = plan[k];
        const TimeData data = TimePart(part.type, part.turn, part.distance);
        time += data.time;
        state = data.alertState;
        speed = data.v;
    }
    return time;
}

// The state only moves forward: Reaction, Deaccelerate, Accelerate, Run. Stun and Zombie enter at
// Accelerate from rest, so neither brakes nor waits out the alert cooldown; Stun puts its standing
// time on the clock at once, while for Zombie the reaction time has no effect. Normal keeps the
// enemy's current speed until the reaction time is over.
void AlertRoute::StartValues(AlertType alertType, float reactionTime, float additionalAlertCooldown) {
    time = 0;
    this->additionalAlertCooldown = additionalAlertCooldown;
    this->reactionTime = reactionTime;
    switch (alertType) {
        case AlertType::Stun:
            time = reactionTime;
            speed = 0;
            state = AlertState::Accelerate;
            break;
        case AlertType::Zombie:
            speed = 0;
            state = AlertState::Accelerate;
            break;
        case AlertType::Normal:
            speed = GetWorldValue(enemy->enemyAnimator ? enemy->enemyAnimator->Speed() : 0.0f);
            state = AlertState::Reaction;
            break;
    }
}

// Worth calling when successive routes of one enemy begin with the same points: the previous route
// must already be planned for its parts to be copied. A later CalculateTimes then finds this plan
// current and keeps it.
void AlertRoute::PlanAfter(const AlertRoute* previous) {
    ReadGeometry(previous);
}

void AlertRoute::ReadGeometry(const AlertRoute* previous) {
    // The points stay where they are; the plan follows only the enemy's place.
    const engine::Vector3 position = enemy->transform().position();
    const bool turning = enemy->IsTurning();
    const float turnDistance = enemy->TurnDistance();
    // The plan depends on the enemy's place and turn but not on the reaction time, so passes that
    // only try another delay reuse it. A change to pointList is not noticed here.
    if (planned && planPosition == position && planTurning == turning && planTurnDistance == turnDistance)
        return;
    planned = true;
    planPosition = position;
    planTurning = turning;
    planTurnDistance = turnDistance;
    // At most three parts a segment: one allocation per list, not one per doubling.
    plan.clear();
    plan.reserve(3 * pointList.size());
    const auto add = [&](size_t segment, SegmentType type, const Point::TurnData* turn, float distance) {
        plan.push_back({segment, type, turn, distance});
    };
    // Has to come after the plan is cleared and the new position and turn values are stored,
    // because the copied parts are appended to the plan and those values are compared with the
    // previous route's.
    const size_t firstSegment = SharePlanPrefix(previous);
    // Main-thread scratch shared by every route: the turn ending each segment
    // (read from the segment before the first one planned here on).
    static std::vector<const Point::TurnData*> turns;
    turns.assign(pointList.size(), nullptr);
    // Starts one segment early because the loop below also reads the turn that ends the segment
    // before. The last segment has no following point and keeps its null entry.
    for (size_t i = firstSegment == 0 ? 0 : firstSegment - 1; i + 1 < pointList.size(); ++i)
        turns[i] = GetEndTurnData(i);
    // What segment 0 leaves behind: past the middle of the turn it is in, the
    // next segment continues that turn.
    bool continuation = false;
    if (firstSegment > 0 && turning) {
        const Point::TurnData* first = GetEndTurnData(0);
        // Segment 0 is skipped when its parts were copied, so the flag its loop step would have
        // left is worked out here by the same test.
        continuation = first && turnDistance > first->DistFirstHalf();
    }
    for (size_t i = firstSegment; i + 1 < pointList.size(); ++i) {
        const Point::TurnData* turn = turns[i];
        const Point::TurnData* previousTurn = i == 0 ? nullptr : turns[i - 1];
        float length = HorizontalDistance(pointList[i], pointList[i + 1]);
        if (i == 0 && !continuation) {
            if (turning) {
                continuation = true;
                // Past the middle of the turn round point 1, segment 0 is behind it.
                if (turn && turnDistance > turn->DistFirstHalf()) continue;
                // The enemy is already on the curve, so there is no straight part, only what is
                // left of the curve's first half: with a half of 2 and 0.5 walked, 1.5 remains.
                if (turn) add(i, SegmentType::SecondTurn, turn, turn->DistFirstHalf() - turnDistance);
                continuation = false;
                continue;
            }
            // Measured from the enemy and not from point 0, since it may already be part of the
            // way along. The curve begins distP0 before point 1, so the straight part ends there.
            float forward = HorizontalDistance(position, pointList[1]->transform().position());
            if (turn) forward -= turn->distP0;
            add(i, SegmentType::Forward, nullptr, forward);
            if (turn) add(i, SegmentType::SecondTurn, turn, turn->DistFirstHalf());
            continue;
        }
        if (continuation) {
            if (previousTurn) {
                add(i, SegmentType::FirstTurn, previousTurn, turnDistance);
                length -= previousTurn->distP3;
            }
        } else if (previousTurn) {
            // FirstTurn is the first part of a segment but the second half of a curve: the curve
            // begun before the point is finished after it. Likewise SecondTurn, at a segment's
            // end, is the first half of the next curve.
            add(i, SegmentType::FirstTurn, previousTurn, previousTurn->DistSecondHalf());
            length -= previousTurn->distP3;
        }
        // The curves cut both ends off the straight part: a segment of 10 with distP3 of 2 at its
        // start and distP0 of 3 at its end leaves 5.
        add(i, SegmentType::Forward, nullptr, turn ? length - turn->distP0 : length);
        if (turn) add(i, SegmentType::SecondTurn, turn, turn->DistFirstHalf());
    }
    const float run = RunSpeed();
    float after = 0;
    // Summed from the back so that each part holds the running time from its own start to the end
    // of the route: parts of 2, 3 and 4 s get 9, 7 and 4. Copied parts are included, because their
    // old sums belong to the previous route's ending.
    for (size_t k = plan.size(); k-- > 0;) {
        PlannedPart& part = plan[k];
        after += RunningPartTime(part.type, part.distance, part.turn, run);
        part.runTimeFromHere = after;
    }
}

// Copies the leading parts that both routes must have in common and returns the first segment
// still to be planned, or 0 if nothing can be shared. Both plans must be for the same enemy at the
// same place and in the same state of turning, as segment 0 depends on these.
size_t AlertRoute::SharePlanPrefix(const AlertRoute* previous) {
    if (!previous || previous == this || previous->enemy != enemy || !previous->planned ||
        !(previous->planPosition == planPosition) || previous->planTurning != planTurning ||
        previous->planTurnDistance != planTurnDistance) {
        return 0;
    }
    const size_t n = std::min(pointList.size(), previous->pointList.size());
    size_t common = 0;
    while (common < n && pointList[common] == previous->pointList[common]) ++common;
    // A segment's parts follow from its two points, the point after them and
    // the point before: the segments before common − 2 are the same.
    if (common < 3) return 0;
    // With 5 common points, segments 0, 1 and 2 are shared: segment 2 depends on points 1 to 4,
    // while segment 3 would also need point 5, where the routes may part. The test above also
    // keeps this unsigned subtraction from wrapping.
    const size_t shared = common - 2;
    for (const PlannedPart& part : previous->plan) {
        // Parts are stored in segment order, so the first one past the shared range ends the copy.
        if (part.segment >= shared) break;
        plan.push_back(part);
    }
    return shared;
}

void AlertRoute::AddPart(std::vector<RouteData>& parts, SegmentType type, const Point::TurnData* turn,
                         float distance) {
    // The part is stored with the values at its start, before they are advanced.
    // CalculateCrossPointsTimes later times just a piece of the part from these same values.
    parts.push_back({time, speed, state, type, turn});
    const TimeData data = TimePart(type, turn, distance);
    time += data.time;
    state = data.alertState;
    speed = data.v;
}

AlertRoute::TimeData AlertRoute::TimePart(SegmentType type, const Point::TurnData* turn, float distance) {
    // The rest of the reaction time as this part begins: a reaction time of 0.5 with 0.2 already
    // on the clock leaves 0.3. In the other states it is 0, so time already counted is not added
    // twice.
    const float offset = state == AlertState::Reaction ? reactionTime - time : 0.0f;
    switch (type) {
        case SegmentType::FirstTurn:
            return GetStartTurnTimeData(speed, distance, *turn, state, additionalAlertCooldown, offset);
        case SegmentType::Forward:
            return GetForwardTimeData(speed, distance, state, additionalAlertCooldown, offset);
        case SegmentType::SecondTurn:
            return GetEndTurnTimeData(speed, distance, *turn, state, additionalAlertCooldown, offset);
    }
    return {};
}

const Point::TurnData* AlertRoute::GetEndTurnData(size_t i) const {
    // A turn needs a point beyond the segment's end, so the last segment gets null and callers
    // treat it as running straight to its end.
    if (i + 2 >= pointList.size()) return nullptr;
    return NavPointEnemyController::FindTurnData(pointList[i], pointList[i + 1], pointList[i + 2]);
}

// ---- one part ----

AlertRoute::TimeData AlertRoute::GetForwardTimeData(float v0, float distance, AlertState state,
                                                    float additionalAlertCooldown, float timeOffset) {
    if (state == AlertState::Reaction) {
        // While reacting the enemy keeps its speed: at 1.5 with 0.4 s left it covers 0.6, and on a
        // part of 5 the remaining 4.4 is left for braking, standing and running.
        const float covered = v0 * timeOffset;
        if (covered < distance) {
            return Deaccelerate(SegmentType::Forward, v0, distance - covered, nullptr,
                                additionalAlertCooldown, timeOffset);
        }
        // The part ends before the reaction does, so the state is kept and the next part gets the
        // remaining reaction time from TimePart.
        if (covered > distance) return {AlertState::Reaction, distance / v0, v0};
        // Both end together. Braking over a distance of 0 passes the speed on in the Deaccelerate
        // state, so that the next part starts by braking.
        return Deaccelerate(SegmentType::Forward, v0, 0, nullptr, additionalAlertCooldown, distance / v0);
    }
    if (state == AlertState::Deaccelerate) {
        return Deaccelerate(SegmentType::Forward, v0, distance, nullptr, additionalAlertCooldown, timeOffset);
    }
    return AccelerateOrRun(SegmentType::Forward, v0, distance, nullptr, state, timeOffset);
}

AlertRoute::TimeData AlertRoute::GetStartTurnTimeData(float v0, float distance,
                                                      const Point::TurnData& turnData, AlertState state,
                                                      float additionalAlertCooldown, float timeOffset) {
    if (state == AlertState::Reaction) {
        return TurnAfterReaction(SegmentType::FirstTurn,
                                 GetStartTurnReactionTimeData(v0, distance, turnData, timeOffset), distance,
                                 turnData, additionalAlertCooldown);
    }
    if (state == AlertState::Deaccelerate) {
        return Deaccelerate(SegmentType::FirstTurn, v0, distance, &turnData, additionalAlertCooldown,
                            timeOffset);
    }
    return AccelerateOrRun(SegmentType::FirstTurn, v0, distance, &turnData, state, timeOffset);
}

AlertRoute::TimeData AlertRoute::GetEndTurnTimeData(float v0, float distance, const Point::TurnData& turnData,
                                                    AlertState state, float additionalAlertCooldown,
                                                    float timeOffset) {
    if (state == AlertState::Reaction) {
        return TurnAfterReaction(SegmentType::SecondTurn,
                                 GetEndTurnReactionTimeData(v0, distance, turnData, timeOffset), distance,
                                 turnData, additionalAlertCooldown);
    }
    if (state == AlertState::Deaccelerate) {
        return Deaccelerate(SegmentType::SecondTurn, v0, distance, &turnData, additionalAlertCooldown,
                            timeOffset);
    }
    return AccelerateOrRun(SegmentType::SecondTurn, v0, distance, &turnData, state, timeOffset);
}

// Joins a turn's reaction phase to what follows. If the part ran out first, the enemy leaves it
// still reacting; otherwise braking begins at the speed reached and over the distance left, with
// the reaction time carried along as an offset.
AlertRoute::TimeData AlertRoute::TurnAfterReaction(SegmentType type, const ReactionTimeData& reaction,
                                                   float distance, const Point::TurnData& turn,
                                                   float additionalAlertCooldown) {
    if (!reaction.end) return {AlertState::Reaction, reaction.time, reaction.v};
    return Deaccelerate(type, reaction.v, distance - reaction.distance, &turn, additionalAlertCooldown,
                        reaction.time);
}

AlertRoute::TimeData AlertRoute::Deaccelerate(SegmentType type, float v0, float distance,
                                              const Point::TurnData* turn, float additionalAlertCooldown,
                                              float timeOffset) {
    // Braking uses half the acceleration. With an acceleration of 4 and a speed of 2 the rate is
    // -2, so the enemy stops after a distance of 1 and a time of 1.
    const float braking = -0.5f * Acceleration();
    const float stopDistance = GetDistance(v0, 0, braking);
    // A standing enemy would give 0 / 0 here, and the NaN would spread through the rest of the
    // route's times.
    const float stopTime = v0 == 0 ? 0.0f : 2 * stopDistance / v0;
    const float standing = GetAlertCooldown(additionalAlertCooldown);
    // It stops inside this part, so the whole sequence is timed in one go: brake, stand for the
    // cooldown, then speed up from 0 over what is left. The first two enter as an offset.
    if (stopDistance < distance) {
        return AccelerateOrRun(type, 0, distance - stopDistance, turn, AlertState::Accelerate,
                               stopTime + standing + timeOffset);
    }
    // It is still braking at the part's end. The cooldown is not counted yet; that happens in the
    // part where the enemy comes to rest.
    if (stopDistance > distance) {
        const float t = GetTimeFromAcceleration(distance, v0, braking);
        return {AlertState::Deaccelerate, t + timeOffset, v0 + braking * t};
    }
    // It stops exactly at the end of the part: the standing time is counted here and the next part
    // starts from rest.
    return {AlertState::Accelerate, stopTime + standing + timeOffset, 0};
}

// A runner slows towards the middle of a curve, to run speed times the turn's multiplier, and is
// back at run speed at its end. With run 4, multiplier 0.5 and a half of 3, the mean speed is 3
// and the half takes 1 s.
float AlertRoute::RunningPartTime(SegmentType type, float distance, const Point::TurnData* turn, float run) {
    const float m = turn ? turn->turnSpeedMuliplier : 1.0f;
    switch (type) {
        case SegmentType::Forward:
            return distance / run;
        case SegmentType::FirstTurn:
            return GetTimeFromSpeed(distance, run * m, run);
        case SegmentType::SecondTurn:
            return GetTimeFromSpeed(distance, run, run * m);
    }
    return 0;
}

AlertRoute::TimeData AlertRoute::AccelerateOrRun(SegmentType type, float v0, float distance,
                                                 const Point::TurnData* turn, AlertState state,
                                                 float timeOffset) {
    const float run = RunSpeed();
    // The speed returned with Run is only a filler 0: in that state times come from the run speed,
    // and the speed passed in is not read.
    if (state == AlertState::Run)
        return {AlertState::Run, RunningPartTime(type, distance, turn, run) + timeOffset, 0};
    const float a = Acceleration();
    switch (type) {
        case SegmentType::Forward: {
            // The distance needed to reach run speed. From rest with acceleration 2 and run speed
            // 4 it is 4, taking 2 s; on a part of 10 the other 6 are run at 4 in 1.5 s, 3.5 s in
            // all.
            const float toRun = GetDistance(v0, run, a);
            if (toRun > distance) {
                const float t = GetTimeFromAcceleration(distance, v0, a);
                return {AlertState::Accelerate, t + timeOffset, v0 + a * t};
            }
            const float t = GetTimeFromAcceleration(toRun, v0, a);
            return {AlertState::Run, t + (distance - toRun) / run + timeOffset, 0};
        }
        case SegmentType::FirstTurn: {
            bool higher = false;
            // Aims to reach run speed exactly where the curve ends. If that would take more than
            // the enemy's acceleration, the rate is capped and it leaves the curve still
            // accelerating.
            const float needed = GetTurnAcceleration(distance, v0, run, higher);
            const float t = GetTimeFromAcceleration(distance, v0, needed);
            if (higher) return {AlertState::Accelerate, t + timeOffset, v0 + needed * t};
            return {AlertState::Run, t + timeOffset, 0};
        }
        case SegmentType::SecondTurn: {
            // The rate that would reach run speed at the end of the whole turn.
            const float needed = GetTurnAcceleration(turn->DistSecondHalf() + distance, v0, run);
            const float t = GetTimeFromAcceleration(distance, v0, needed);
            // Stays in Accelerate even at an uncapped rate, since run speed is due only after the
            // curve's second half, which the next segment's FirstTurn times.
            return {AlertState::Accelerate, t + timeOffset, v0 + needed * t};
        }
    }
    return {};
}

AlertRoute::ReactionTimeData AlertRoute::GetStartTurnReactionTimeData(float v0, float distance,
                                                                      const Point::TurnData& turnData,
                                                                      float reactionTime) {
    const float walk = WalkSpeed();
    const float m = turnData.turnSpeedMuliplier;
    const float a = GetTurnAcceleration(turnData.DistSecondHalf(), walk * m, walk);
    const float covered = v0 > 0 ? v0 * reactionTime + 0.5f * reactionTime * reactionTime * a : 0.0f;
    if (covered < distance) return {reactionTime, covered, a * reactionTime + v0, true};
    return {GetTimeFromSpeed(distance, v0, RunSpeed()), distance, walk, covered == distance};
}

AlertRoute::ReactionTimeData AlertRoute::GetEndTurnReactionTimeData(float v0, float distance,
                                                                    const Point::TurnData& turnData,
                                                                    float reactionTime) {
    const float walk = WalkSpeed();
    const float m = turnData.turnSpeedMuliplier;
    // The rate that takes walking speed down to its value in mid-curve. With walk 2, multiplier
    // 0.5 and a half of 3 it is -0.5; a reaction of 1 s then covers 1.75 and ends at speed 1.5,
    // leaving 1.25 for braking.
    const float a = GetTurnAcceleration(turnData.DistFirstHalf(), walk, walk * m);
    const float covered = v0 > 0 ? v0 * reactionTime + 0.5f * reactionTime * reactionTime * a : 0.0f;
    if (covered < distance) return {reactionTime, covered, a * reactionTime + v0, true};
    // The reaction outlasts this part, so the enemy leaves it at mid-curve speed. The flag is true
    // only if both end at the same spot; otherwise the reaction goes on in the next part.
    return {GetTimeFromSpeed(distance, v0, walk * m), distance, walk * m, covered == distance};
}

AlertRoute::ReactionTimeData AlertRoute::GetForwardReactionTimeData(float v0, float distance,
                                                                    float reactionTime) {
    const float covered = v0 * reactionTime;
    if (covered < distance) return {reactionTime, covered, v0, true};
    return {distance / v0, distance, v0, covered == distance};
}

// ---- kinematics ----

float AlertRoute::GetTimeFromSpeed(float s, float v0, float vEnd) {
    // Without any speed there is no mean speed to divide by; the time is given as 0 instead of an
    // infinity or NaN.
    if (v0 + vEnd == 0) return 0;
    return 2 * s / (v0 + vEnd);
}

float AlertRoute::GetDistance(float v0, float vEnd, float a) {
    // From v² = v0² + 2as. The rate must be non-zero and have the sign of the speed change, which
    // is why braking passes a negative one.
    return (vEnd * vEnd - v0 * v0) / (2 * a);
}

// Solves s = v0·t + a·t²/2 for the earliest time that is not negative. Braking from 4 at -2 over a
// distance of 3 has the solutions 1 and 3, and 1 is returned: the later one would be on the way
// back after stopping.
float AlertRoute::GetTimeFromAcceleration(float s, float v0, float a) {
    const float d = 4 * v0 * v0 + 8 * a * s;
    if (d > 0) {
        const float root = std::sqrt(d);
        const float t1 = (-2 * v0 - root) / (2 * a);
        const float t2 = (-2 * v0 + root) / (2 * a);
        if (t1 < 0) return t2;
        if (t1 < t2 || t2 < 0) return t1;
        return t2;
    }
    if (d == 0) return -v0 / a;
    // No real solution means the distance is never reached at this rate. Deaccelerate avoids this
    // by comparing with the stopping distance first.
    return 0;
}

float AlertRoute::GetTurnAcceleration(float s, float v0, float vEnd) {
    bool higher = false;
    return GetTurnAcceleration(s, v0, vEnd, higher);
}

float AlertRoute::GetTurnAcceleration(float s, float v0, float vEnd, bool& higherThanAcceleration) {
    // The constant rate that changes the speed over exactly this distance. For 0 to 4 over 3 the
    // time is 1.5 and the rate about 2.67; with a cap of 2 the result is 2 and the flag is set.
    // Slowing gives a negative rate, which the cap leaves alone.
    const float needed = (vEnd - v0) / GetTimeFromSpeed(s, v0, vEnd);
    const float cap = Acceleration();
    higherThanAcceleration = needed > cap;
    return higherThanAcceleration ? cap : needed;
}

// ---- speeds ----

float AlertRoute::RunSpeed() {
    const auto frame = static_cast<float>(engine::Time::frameCount());
    // Timing asks for this speed for every part of every candidate, so it is worked out once a
    // frame. A change of the enemy's speed during a frame shows only in a later one.
    if (lastCachedRunFrame != frame) {
        cachedRunSpeed = enemy->GetWorldSpeed(RunAnimationSpeed());
        lastCachedRunFrame = frame;
    }
    return cachedRunSpeed;
}

float AlertRoute::WalkSpeed() {
    const auto frame = static_cast<float>(engine::Time::frameCount());
    if (lastCachedWalkFrame != frame) {
        cachedWalkSpeed = enemy->GetWorldSpeed(enemy->enemyAnimator ? enemy->enemyAnimator->walkSpeed : 0.0f);
        lastCachedWalkFrame = frame;
    }
    return cachedWalkSpeed;
}

float AlertRoute::Acceleration() const {
    return GetWorldValue(enemy->acceleration);
}

float AlertRoute::GetWorldValue(float x) const {
    const EnemyAnimatorNew* animator = enemy->enemyAnimator.Get();
    // Without an animator the result is 0, and so is Acceleration. Divisions by it can then make a
    // route's times non-finite, which is why AlertManager::SortKey and StandingToClear allow for
    // such values.
    return (animator ? animator->animationMultiplier : 0.0f) * x * enemy->GetSpeedModificator();
}

float AlertRoute::RunAnimationSpeed() const {
    return enemy->enemyAnimator ? enemy->enemyAnimator->runSpeed : 0.0f;
}

float AlertRoute::GetAnimatoinSpeed(float v) {
    const EnemyAnimatorNew* animator = enemy->enemyAnimator.Get();
    if (!animator) return 0;
    // Undoes the scaling of GetWorldValue, except that speeds up to walking speed are divided by
    // the walk multiplier. At run, with a multiplier of 1.5 and a modificator of 1, a speed of 3
    // gives 2.
    const float m = v <= WalkSpeed() ? animator->walkAnimationMultiplier : animator->animationMultiplier;
    return v / (m * enemy->GetSpeedModificator());
}

float AlertRoute::GetAlertCooldown(float extra) const {
    return enemy->stats.alertCooldown + extra;
}

// ---- crossing windows ----

void AlertRoute::CalculateCrossPointsTimes() {
    crossPointTimeList.clear();
    BaseSpawner* spawner = enemy->enemySpawner.Get();
    // Without crossings the record list stays empty, and every validity check then accepts the
    // route.
    if (!spawner || spawner->crossPointList.empty()) return;
    bool firstTimed = true;
    const Point::TurnData* current = enemy->CurrentTurnData().get();
    for (size_t i = 0; i + 1 < pointList.size() && i < routeDataArray.size(); ++i) {
        const std::vector<RouteData>& parts = routeDataArray[i];
        // A segment without parts lies behind the enemy. It is skipped before firstTimed is
        // cleared, so the enemy's own progress is applied to the first segment it still has to
        // cover.
        if (parts.empty()) continue;
        const RouteData* first = nullptr;
        const RouteData* forward = nullptr;
        const RouteData* second = nullptr;
        for (const RouteData& part : parts) {
            switch (part.segmentType) {
                case SegmentType::FirstTurn:
                    first = &part;
                    break;
                case SegmentType::Forward:
                    forward = &part;
                    break;
                case SegmentType::SecondTurn:
                    second = &part;
                    break;
            }
        }
        Point* from = pointList[i];
        Point* to = pointList[i + 1];
        const float length = HorizontalDistance(from, to);
        float passed = 0;
        // Curve length of the turn ending this segment that the enemy walked
        // before its lone SecondTurn part began.
        float walkedInTurn = 0;
        if (firstTimed) {
            const float share = current && current->DistFirstHalf() > 0
                                    ? enemy->TurnDistance() / current->DistFirstHalf() * current->distP0
                                    : 0.0f;
            if (first) {
                passed = share;
            } else if (forward) {
                passed = HorizontalDistance(from->transform().position(), enemy->transform().position());
            } else if (second) {
                // In the turn's first half: the curve began distP0 before the
                // segment's end, and only the share walked since lies behind.
                const float turnStart = length - (current ? current->distP0 : second->turnData->distP0);
                // For a segment of 10 with distP0 of 3, a first half of 4 and 1 walked on the
                // curve, the share is 0.75 and everything up to 7.75 lies behind the enemy.
                passed = turnStart + share;
                walkedInTurn = enemy->TurnDistance();
            }
            firstTimed = false;
        }
        const engine::Vector3 start = from->transform().position();
        for (CrossPointManager::CrossPoint& crossing : spawner->crossPointList) {
            // Segments are matched in both directions, as a route may walk a line from either end.
            const auto joins = [&](const CrossPointManager::LineSegment& s) {
                return (s.point1 == from && s.point2 == to) || (s.point1 == to && s.point2 == from);
            };
            if (!joins(crossing.lineSegment1) && !joins(crossing.lineSegment2)) continue;
            const float x = HorizontalDistance(start, crossing.position);
            // A crossing already behind the enemy gets no window; otherwise it would block others
            // for a place this enemy will not pass again on this segment.
            if (x <= passed) continue;
            float t = 0;
            if (first && x < first->turnData->distP3) {
                const Point::TurnData& turn = *first->turnData;
                // Crossings are placed on the straight line but the enemy follows the curve, so
                // the distance is scaled: 1 out of a distP3 of 2 is half of the curve's second
                // half, or 1.5 if that half is 3.
                t = first->time + GetStartTurnTimeData(first->v, x / turn.distP3 * turn.DistSecondHalf(),
                                                       turn, first->alertState, additionalAlertCooldown, 0)
                                      .time;
            } else if (second && x > length - second->turnData->distP0) {
                const Point::TurnData& turn = *second->turnData;
                // With length 10, distP0 3, a first half of 4 and the crossing at 8.5, it lies 2
                // along the curve. What the enemy had already walked is taken off, because the
                // stored part begins where the enemy is; the lower bound keeps the distance from
                // going negative.
                const float intoTurn = (x + turn.distP0 - length) / turn.distP0 * turn.DistFirstHalf();
                t = second->time + GetEndTurnTimeData(second->v, std::max(0.0f, intoTurn - walkedInTurn),
                                                      turn, second->alertState, additionalAlertCooldown, 0)
                                       .time;
            } else if (forward) {
                const float along = x - (first ? first->turnData->distP3 : 0.0f);
                t = forward->time +
                    GetForwardTimeData(forward->v, along, forward->alertState, additionalAlertCooldown, 0)
                        .time;
            } else {
                continue;
            }
            // The record points at the spawner's own crossing, so that a booking is seen by all
            // routes. It must not be used once that crossing is removed from the list.
            crossPointTimeList.push_back({t, &crossing});
        }
    }
}

float AlertRoute::GetCrossTime(float time, bool start) {
    // Half the body length at run speed plus half a second on each side. With length 2 and run
    // speed 4 that is 0.75, so a passage at 3 takes the window from 2.25 to 3.75.
    const float half = enemy->length * 0.5f / RunSpeed() + 0.5f;
    return start ? time - half : time + half;
}

// Asks only about the booked windows; enemies standing on a crossing are left to the other two
// overloads.
bool AlertRoute::IsValid() {
    for (const CrossPointTime& record : crossPointTimeList) {
        if (!record.crossPoint->IsValid(enemy, GetCrossTime(record.time, true),
                                        GetCrossTime(record.time, false))) {
            return false;
        }
    }
    return true;
}

// Ignores time altogether: a listed enemy whose body now covers one of the crossings rejects the
// route, however late this enemy would arrive.
bool AlertRoute::IsValid(const std::vector<GroundNavPointEnemyController*>& enemies) const {
    for (const CrossPointTime& record : crossPointTimeList) {
        for (const GroundNavPointEnemyController* other : enemies) {
            if (other == enemy) continue;
            if (HorizontalDistance(record.crossPoint->position, other->transform().position()) <
                0.5f * other->length) {
                return false;
            }
        }
    }
    return true;
}

// Combines both tests, bookings and standing enemies, but a standing one only counts until it has
// run clear of the crossing. The map holds the reaction time given to each enemy already placed.
bool AlertRoute::IsValid(const std::unordered_map<GroundNavPointEnemyController*, float>& reactionTimes) {
    for (const CrossPointTime& record : crossPointTimeList) {
        const float windowStart = GetCrossTime(record.time, true);
        if (!record.crossPoint->IsValid(enemy, windowStart, GetCrossTime(record.time, false))) return false;
        for (const auto& [placed, reaction] : reactionTimes) {
            // It is still standing on the crossing when this enemy arrives.
            if (windowStart < StandsOnUntil(*placed, reaction, *record.crossPoint)) return false;
        }
    }
    return true;
}

// How much later the route would have to start for its first window to open after the last
// obstacle on any of its crossings ends. With a first window at 2.25 and a last end at 4 it
// returns 1.75. This may be more than needed, as the two can belong to different crossings.
// Without records or obstacles it returns 0.
float AlertRoute::StandingToClear(
    const std::unordered_map<GroundNavPointEnemyController*, float>& reactionTimes) {
    float earliest = std::numeric_limits<float>::infinity();
    float latest = -std::numeric_limits<float>::infinity();
    for (const CrossPointTime& record : crossPointTimeList) {
        earliest = std::min(earliest, GetCrossTime(record.time, true));
        for (const CrossPointManager::CrossPoint::CrossTimes& w : record.crossPoint->crossTimeList) {
            // The enemy's own bookings are no obstacle to itself.
            if (w.enemy != enemy) latest = std::max(latest, w.endTime);
        }
        for (const auto& [placed, reaction] : reactionTimes) {
            if (placed != enemy)
                latest = std::max(latest, StandsOnUntil(*placed, reaction, *record.crossPoint));
        }
    }
    // Non-finite times never clear anything by standing.
    const float lag = latest - earliest;
    return std::isfinite(lag) && lag > 0 ? lag : 0.0f;
}

// A body that does not reach the crossing gives minus infinity, which neither rejects a window nor
// raises a maximum. Otherwise the enemy waits out its reaction time and then needs half its length
// at run speed: length 2, speed 4 and reaction 0.5 give 0.75.
float AlertRoute::StandsOnUntil(const GroundNavPointEnemyController& placed, float reactionTime,
                                const CrossPointManager::CrossPoint& crossing) {
    const float halfBody = 0.5f * placed.length;
    if (HorizontalDistance(crossing.position, placed.transform().position()) >= halfBody)
        return -std::numeric_limits<float>::infinity();
    const float runSpeed = placed.GetWorldSpeed(placed.enemyAnimator ? placed.enemyAnimator->runSpeed : 0.0f);
    return halfBody / runSpeed + reactionTime;
}

// The reaction time should be the one the route was last timed with, since the booked windows come
// from that timing. The extra cooldown is taken from there as well.
void AlertRoute::SetRouteToEnemy(float reactionTime) {
    BookWindows();
    enemy->Alert(pointList, reactionTime, additionalAlertCooldown);
}

void AlertRoute::EnemyStun(float stunCooldown) {
    BookWindows();
    enemy->Stun(stunCooldown, pointList);
}

// Books what the last CalculateCrossPointsTimes found; after a retiming without it the list is
// empty and nothing is reserved.
void AlertRoute::BookWindows() {
    for (const CrossPointTime& record : crossPointTimeList) {
        record.crossPoint->AddEnemy(enemy, GetCrossTime(record.time, true), GetCrossTime(record.time, false));
    }
}
