#pragma once
// The controller of every walking enemy. The animation moves it: each physics
// step it covers the horizontal length of the animator's root-motion delta,
// and its speed is the animator's "Speed", changed only by timed ramps. A
// turn slows down over its first part, may stop at a stoppable idle point,
// and speeds up over its second part, each ramp timed to end where its part
// of the curve ends. After an alert it slows to a stand, looks around and
// runs on.

#include <vector>

#include "engine/core/routine.h"
#include "game/enemy/nav_point_enemy_controller.h"

class AttackPoint;
class NavPoint;

class GroundNavPointEnemyController : public NavPointEnemyController {
public:
    enum class AlertState { None = 0, Deaccelerate = 1, LookAround = 2, Accelerate = 3, MaxSpeed = 4 };
    enum class TurningState { Deceleration = 0, Wait = 1, Acceleration = 2, None = 3 };

    struct AlertData {
        AlertState alertState = AlertState::None;
        float additionalAlertCooldown = 0;  // seconds added to the look-around
        bool isTurning = false;
    };

    // One candidate alert route in walking order; it starts at the enemy's
    // current point. The points belong to the map, the route only lists them.
    struct RouteData {
        void AddNewPoint(Point* point) { pointList.push_back(point); }
        [[nodiscard]] RouteData Clone() const { return *this; }

        std::vector<Point*> pointList;
    };

public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the kind's rules
    [[nodiscard]] EnemyType Type() const override { return EnemyType::Ground; }
    [[nodiscard]] float TimeToQTE() override;
    void StartLogic() override;
    void Reset() override;
    engine::Routine MoveForward() override;
    engine::Routine Turning() override;
    void UpdateForwardData() override;
    void UpdatePoints() override;
    virtual void StartGame();

public:  // alert routes
    // Escape routes of a prey, attack routes of a predator, from where it stands.
    [[nodiscard]] virtual std::vector<RouteData> GetAlertRoutes();
    // A freelance predator's attack routes off the chain of first next points ahead.
    [[nodiscard]] std::vector<RouteData> GetFreelanceAlertRoutes();
    // The routes whose first turn the enemy has not yet entered, in order.
    [[nodiscard]] std::vector<RouteData> CheckAlertRoute(const std::vector<RouteData>& routeList) const;
    void AddPointToRouteEscape(NavPoint* point, std::vector<RouteData>& routeList,
                               const RouteData& routeData) const;
    void AddPointToRouteAttack(NavPoint* point, std::vector<RouteData>& routeList,
                               const RouteData& routeData) const;
    void AddPointToRouteAttack(AttackPoint* point, std::vector<RouteData>& routeList,
                               const RouteData& routeData) const;
    virtual void Alert(const std::vector<Point*>& pointList, float reactionTime,
                       float additionalAlertCooldown);
    void StartAlert();
    void UpdateAlertPoints();
    void PreyAlert();

public:  // stun, death, approach and attack
    // The stun grenade's stun on the route the alert manager hands over.
    virtual void Stun(float stunCooldown, const std::vector<Point*>& pointList);
    void StunFreelancePray(float stunCooldown);
    [[nodiscard]] Point::DeathSide GetDeathSide() const override;
    void Death(HitBoxType hitType) override;
    void QTEDeath(HitBoxType hitType) override;
    void Attack() override;
    engine::Routine MoveToPlayer(BezierCurve3D bezier) override;
    void ResetMoveToPlayer(float distance, float animTime) override;

public:  // commands
    void EndIdle();
    void StartAccelerate(float accelerate, float destSpeed);

public:  // queries
    [[nodiscard]] float GetWorldSpeed(float vAnimation) const;
    [[nodiscard]] float GetTurnAcceleration(float length, float animationV0, float animationEndV) const;
    [[nodiscard]] float TurnDistance() const noexcept { return turnDistance; }
    [[nodiscard]] int CurrentAlertRouteIndex() const noexcept { return currentAlertRouteIndex; }
    [[nodiscard]] AlertState CurrentAlertState() const noexcept { return alertData.alertState; }

protected:  // routines
    engine::Routine Accelerate(float accelerate, float destSpeed);
    // The stun of the straight leg or of a turn (curve given): stands until
    // the stun time has run out on the global timeline, then runs on.
    virtual engine::Routine Stun(const BezierCurve3D* curve);
    engine::Routine DeathMove();
    engine::Routine MoveToPlayerAfterReset(engine::Vector3 direction, float distance);

private:
    // Drops the pending "EndIdle" and "StartAlert" calls.
    void CancelPendingStarts();
    // The enumerations' depth-first walks on one growing and shrinking path.
    void EscapeFrom(NavPoint* point, std::vector<RouteData>& routeList, std::vector<Point*>& path) const;
    void AttackFrom(NavPoint* point, std::vector<RouteData>& routeList, std::vector<Point*>& path) const;
    void AttackFrom(AttackPoint* point, std::vector<RouteData>& routeList, std::vector<Point*>& path) const;
    // The enemy already stands inside the route's first turn.
    [[nodiscard]] bool IsInsideFirstTurn(const RouteData& route) const;
    [[nodiscard]] float AnimatorSpeed() const;
    void SetAnimatorSpeedValue(float value);
    [[nodiscard]] float RootMotionStep() const;
    void AlertStep(bool inTurn, bool& endAlertTransition, const BezierCurve3D* curve);
    void TurnPhases(TurningState& state, bool stoppable, float slowSpeed, float fastSpeed);
    // Starts the attack once inside the QTE distance; tried once per approach.
    void AttackCheck(bool& qteStarted);
    // One physics step of the run at the player: the clip's stride along
    // `direction` at the enemy's own height, then the attack check.
    void StepTowardPlayer(engine::Vector3 direction, bool& qteStarted);

public:                       // template data and state, in the record's order
    float acceleration = 20;  // "Speed" units per second
    float waitTimeMin = 0;
    float waitTimeMax = 0;
    float turnDistance = 0;
    AlertData alertData;
    float time = 0;  // remaining stop at an idle point
    float stunTime = 0;
    float forwardDistance = 0;
    float alertTime = 0;
    int attackStateHash = 0;
    int currentAlertRouteIndex = 0;
    float endAlertTransitionTime = 0;
    std::vector<engine::Ref<Point>> alertPointList;
    engine::Routine accelerateRoutine;
    float currentDistanceToPlayer = 0;
};
