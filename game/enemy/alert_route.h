#pragma once
// A timed candidate route of one alerted ground enemy. The route is cut
// into segments between its points and each segment into up to three parts
// (the second half of the turn it starts with, the straight middle, the
// first half of the turn it ends with); each part is timed with a small
// model of the reaction: the enemy keeps its speed for the reaction time,
// brakes to a stand, stands for its alert cooldown, accelerates to run
// speed and runs. All distances are horizontal, in world units; times are
// seconds on the enemy's timeline.

#include <unordered_map>
#include <vector>

#include "game/enemy/point.h"

class GroundNavPointEnemyController;
namespace CrossPointManager {
class CrossPoint;
}

class AlertRoute {
public:
    enum class AlertType { Normal = 0, Zombie = 1, Stun = 2 };
    enum class AlertState { Reaction = 0, Deaccelerate = 1, Accelerate = 2, Run = 3 };
    enum class SegmentType { FirstTurn = 0, Forward = 1, SecondTurn = 2 };

    // A part as it begins: running time, speed and state then.
    struct RouteData {
        float time = 0;
        float v = 0;
        AlertState alertState = AlertState::Reaction;
        SegmentType segmentType = SegmentType::Forward;
        const Point::TurnData* turnData = nullptr;  // none for a straight part
    };
    // A part as it ends: its state, its duration and the speed then (0 when running).
    struct TimeData {
        AlertState alertState = AlertState::Reaction;
        float time = 0;
        float v = 0;
    };
    struct ReactionTimeData {
        float time = 0;
        float distance = 0;
        float v = 0;
        bool end = false;  // the reaction ends inside the part
    };
    struct CrossPointTime {
        float time = 0;
        CrossPointManager::CrossPoint* crossPoint = nullptr;
    };

public:
    AlertRoute(std::vector<Point*> pointList, GroundNavPointEnemyController* enemy);

public:  // timing
    void CalculateTimes(AlertType alertType, float reactionTime, float additionalAlertCooldown);
    // The same total `time` without the part lists: once the enemy runs,
    // the rest of the route is summed ahead. The schedulers sort by it.
    float CalculateTotalTime(AlertType alertType, float reactionTime, float additionalAlertCooldown);
    // Plans the route's parts now, sharing the parts of the segments it has
    // in common with the route enumerated before it (none: read them all).
    void PlanAfter(const AlertRoute* previous);
    [[nodiscard]] TimeData GetStartTurnTimeData(float v0, float distance, const Point::TurnData& turnData,
                                                AlertState state, float additionalAlertCooldown,
                                                float timeOffset);
    [[nodiscard]] TimeData GetForwardTimeData(float v0, float distance, AlertState state,
                                              float additionalAlertCooldown, float timeOffset);
    [[nodiscard]] TimeData GetEndTurnTimeData(float v0, float distance, const Point::TurnData& turnData,
                                              AlertState state, float additionalAlertCooldown,
                                              float timeOffset);
    [[nodiscard]] ReactionTimeData GetStartTurnReactionTimeData(float v0, float distance,
                                                                const Point::TurnData& turnData,
                                                                float reactionTime);
    [[nodiscard]] ReactionTimeData GetEndTurnReactionTimeData(float v0, float distance,
                                                              const Point::TurnData& turnData,
                                                              float reactionTime);
    [[nodiscard]] static ReactionTimeData GetForwardReactionTimeData(float v0, float distance,
                                                                     float reactionTime);
    [[nodiscard]] const Point::TurnData* GetEndTurnData(size_t i) const;

public:  // crossing windows and hand-over
    void CalculateCrossPointsTimes();
    // An edge of the window around a crossing instant: half the body's
    // passage at run speed plus half a second on either side.
    [[nodiscard]] float GetCrossTime(float time, bool start);
    [[nodiscard]] bool IsValid();
    // False when a crossing lies within half its body length of one of the enemies still to be placed.
    [[nodiscard]] bool IsValid(const std::vector<GroundNavPointEnemyController*>& enemies) const;
    [[nodiscard]] bool IsValid(
        const std::unordered_map<GroundNavPointEnemyController*, float>& reactionTimes);
    // The standing after braking that would move the route's earliest window
    // past the latest window booked at its crossings and past the enemies
    // placed standing on them: more standing than this cannot help the
    // route. 0 when nothing is in its way. Needs the crossing times.
    [[nodiscard]] float StandingToClear(
        const std::unordered_map<GroundNavPointEnemyController*, float>& reactionTimes);
    void SetRouteToEnemy(float reactionTime);
    void EnemyStun(float stunCooldown);

public:  // kinematics
    [[nodiscard]] static float GetTimeFromSpeed(float s, float v0, float vEnd);
    [[nodiscard]] static float GetDistance(float v0, float vEnd, float a);
    [[nodiscard]] static float GetTimeFromAcceleration(float s, float v0, float a);
    [[nodiscard]] float GetTurnAcceleration(float s, float v0, float vEnd);
    [[nodiscard]] float GetTurnAcceleration(float s, float v0, float vEnd, bool& higherThanAcceleration);
    [[nodiscard]] static float GetAcceleration(float v0, float vEnd, float t) { return (vEnd - v0) / t; }

public:  // the enemy's speeds in world units
    [[nodiscard]] float RunSpeed();
    [[nodiscard]] float WalkSpeed();
    [[nodiscard]] float Acceleration() const;
    [[nodiscard]] float GetWorldValue(float x) const;
    [[nodiscard]] float RunAnimationSpeed() const;
    [[nodiscard]] float GetAnimatoinSpeed(float v);
    [[nodiscard]] float GetAlertCooldown(float extra) const;

public:  // queries
    [[nodiscard]] float Time() const noexcept { return time; }
    [[nodiscard]] GroundNavPointEnemyController* Enemy() const noexcept { return enemy; }

private:
    void BookWindows();
    // Until when (seconds from now) a placed enemy starting after
    // reactionTime still stands on the crossing; minus infinity when it
    // stands clear of it.
    [[nodiscard]] static float StandsOnUntil(const GroundNavPointEnemyController& placed, float reactionTime,
                                             const CrossPointManager::CrossPoint& crossing);
    // Times one part from the running state and adds it to the segment's list.
    void AddPart(std::vector<RouteData>& parts, SegmentType type, const Point::TurnData* turn,
                 float distance);
    [[nodiscard]] TimeData Deaccelerate(SegmentType type, float v0, float distance,
                                        const Point::TurnData* turn, float additionalAlertCooldown,
                                        float timeOffset);
    [[nodiscard]] TimeData AccelerateOrRun(SegmentType type, float v0, float distance,
                                           const Point::TurnData* turn, AlertState state, float timeOffset);
    [[nodiscard]] TimeData TurnAfterReaction(SegmentType type, const ReactionTimeData& reaction,
                                             float distance, const Point::TurnData& turn,
                                             float additionalAlertCooldown);

public:  // state, in the record's order
    float time = 0;
    std::vector<CrossPointTime> crossPointTimeList;
    std::vector<std::vector<RouteData>> routeDataArray;  // one list per segment; the last slot stays empty
    std::vector<Point*> pointList;
    float additionalAlertCooldown = 0;
    GroundNavPointEnemyController* enemy = nullptr;
    float cachedRunSpeed = 0;
    float lastCachedRunFrame = -1;
    float cachedWalkSpeed = 0;
    float lastCachedWalkFrame = -1;

private:
    // The parts of the route in order; they follow from its geometry and
    // the enemy's place, which hold while the schedulers retime the route
    // pass after pass, so they are read again only when the enemy moved.
    struct PlannedPart {
        size_t segment = 0;
        SegmentType type = SegmentType::Forward;
        const Point::TurnData* turn = nullptr;
        float distance = 0;
        float runTimeFromHere = 0;  // this part and every later one at run speed
    };
    // Reads the plan unless the enemy stayed where it was; the segments a
    // `previous` route of the same enemy shares from its start are copied.
    void ReadGeometry(const AlertRoute* previous);
    [[nodiscard]] size_t SharePlanPrefix(const AlertRoute* previous);
    void StartValues(AlertType alertType, float reactionTime, float additionalAlertCooldown);
    [[nodiscard]] TimeData TimePart(SegmentType type, const Point::TurnData* turn, float distance);
    // A part's time at run speed `run` throughout (a turn's own slowing included).
    [[nodiscard]] static float RunningPartTime(SegmentType type, float distance, const Point::TurnData* turn,
                                               float run);

    std::vector<PlannedPart> plan;
    bool planned = false;
    engine::Vector3 planPosition;
    bool planTurning = false;
    float planTurnDistance = 0;

private:  // the running values of the timing pass
    float reactionTime = 0;
    float speed = 0;
    AlertState state = AlertState::Reaction;
};
