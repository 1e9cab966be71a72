// The ground enemy's alert routes: listing the escape or attack routes open
// from where it stands, and walking the one it is handed point by point.

#include <algorithm>

#include "engine/core/transform.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point.h"

namespace {

// A point may occur this often in one route; it is what ends the walks on
// looping graphs.
constexpr long kMaxOccurrences = 3;

bool OccursTooOften(const std::vector<Point*>& path, const Point* point) {
    return std::count(path.begin(), path.end(), point) >= kMaxOccurrences;
}

// The first step of a walk onto `point`: false when the walk ends there, for
// a missing point, one met too often on the path, or a dead end, whose route
// is recorded. Otherwise the point is on the path until the caller pops it.
bool StepOnto(Point* point, std::vector<GroundNavPointEnemyController::RouteData>& routeList,
              std::vector<Point*>& path) {
    if (!point || OccursTooOften(path, point)) return false;
    path.push_back(point);
    if (!point->nextPoints.empty()) return true;
    routeList.push_back(GroundNavPointEnemyController::RouteData{path});
    path.pop_back();
    return false;
}

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

// Where an enemy's alert routes begin: `soFar` gets the current point and,
// while turning, the turn's corner as well (a turn once begun is finished, so
// the routes start after it); the answer is the first point after those.
Point* StartAlertPath(const GroundNavPointEnemyController& enemy, bool turning,
                      GroundNavPointEnemyController::RouteData& soFar) {
    soFar.AddNewPoint(enemy.CurrentPoint());
    if (!turning) return enemy.NextPoint1();
    soFar.AddNewPoint(enemy.NextPoint1());
    return enemy.NextPoint2();
}

}  // namespace

std::vector<GroundNavPointEnemyController::RouteData> GroundNavPointEnemyController::GetAlertRoutes() {
    std::vector<RouteData> routes;
    RouteData soFar;
    const bool turning = IsTurning();
    Point* start = StartAlertPath(*this, turning, soFar);
    const bool hunter = stats.type == TypesOfEnemies::Hunter;
    auto enumerate = [&](Point* from, std::vector<RouteData>& into) {
        auto* navPoint = dynamic_cast<NavPoint*>(from);
        if (!navPoint) return;
        if (hunter) {
            AddPointToRouteAttack(navPoint, into, soFar);
        } else {
            AddPointToRouteEscape(navPoint, into, soFar);
        }
    };
    enumerate(start, routes);
    if (turning) return routes;
    // What CheckAlertRoute keeps, filtered in place: the routes are not copied again.
    std::erase_if(routes, [this](const RouteData& route) { return IsInsideFirstTurn(route); });
    if (!routes.empty()) return routes;
    // Already inside the next turn: every route begins after it.
    soFar.AddNewPoint(NextPoint1());
    enumerate(NextPoint2(), routes);
    return routes;
}

std::vector<GroundNavPointEnemyController::RouteData>
GroundNavPointEnemyController::GetFreelanceAlertRoutes() {
    std::vector<RouteData> routes;
    RouteData soFar;
    const bool turning = IsTurning();
    Point* point = StartAlertPath(*this, turning, soFar);
    // The chain of first next points may loop; it ends where a point would
    // occur once too often, as the enumerations do.
    while (auto* navPoint = dynamic_cast<NavPoint*>(point)) {
        if (OccursTooOften(soFar.pointList, navPoint)) break;
        AddPointToRouteAttack(navPoint, routes, soFar);
        if (navPoint->nextPoints.empty()) break;
        soFar.AddNewPoint(navPoint);
        point = navPoint->nextPoints.front().Get();
    }
    return turning ? routes : CheckAlertRoute(routes);
}

std::vector<GroundNavPointEnemyController::RouteData> GroundNavPointEnemyController::CheckAlertRoute(
    const std::vector<RouteData>& routeList) const {
    std::vector<RouteData> open;
    for (const RouteData& route : routeList) {
        if (!IsInsideFirstTurn(route)) open.push_back(route);
    }
    return open;
}

bool GroundNavPointEnemyController::IsInsideFirstTurn(const RouteData& route) const {
    if (route.pointList.size() <= 2) return false;
    Point* corner = route.pointList[1];
    const Point::TurnData* turn = FindTurnData(route.pointList[0], corner, route.pointList[2]);
    // A first turn without a curve has no inside to be in: the route stays open.
    if (!turn || !turn->bezierCurve || !corner) return false;
    const engine::Vector3 cornerPosition = corner->transform().position();
    return HorizontalDistance(transform().position(), cornerPosition) <
           HorizontalDistance(turn->bezierCurve->p0, cornerPosition);
}

// The enumerations walk the graph depth first on one path that grows and
// shrinks with the walk; a route is copied out only where it ends. They run
// for every enemy inside the first shot's frame.

void GroundNavPointEnemyController::AddPointToRouteEscape(NavPoint* point, std::vector<RouteData>& routeList,
                                                          const RouteData& routeData) const {
    std::vector<Point*> path = routeData.pointList;
    EscapeFrom(point, routeList, path);
}

void GroundNavPointEnemyController::AddPointToRouteAttack(NavPoint* point, std::vector<RouteData>& routeList,
                                                          const RouteData& routeData) const {
    std::vector<Point*> path = routeData.pointList;
    AttackFrom(point, routeList, path);
}

void GroundNavPointEnemyController::AddPointToRouteAttack(AttackPoint* point,
                                                          std::vector<RouteData>& routeList,
                                                          const RouteData& routeData) const {
    std::vector<Point*> path = routeData.pointList;
    AttackFrom(point, routeList, path);
}

void GroundNavPointEnemyController::EscapeFrom(NavPoint* point, std::vector<RouteData>& routeList,
                                               std::vector<Point*>& path) const {
    if (!StepOnto(point, routeList, path)) return;
    // From the calm network a prey runs off it when it can.
    bool anyOffNetwork = false;
    if (point->idle) {
        for (const auto& candidate : point->nextPoints) {
            if (candidate && !candidate->IsIdlePoint()) anyOffNetwork = true;
        }
    }
    for (const auto& candidate : point->nextPoints) {
        Point* c = candidate.Get();
        if (!c || c == point) continue;
        if (anyOffNetwork && c->IsIdlePoint()) continue;
        auto* navPoint = dynamic_cast<NavPoint*>(c);
        if (!navPoint) break;
        EscapeFrom(navPoint, routeList, path);
    }
    path.pop_back();
}

void GroundNavPointEnemyController::AttackFrom(NavPoint* point, std::vector<RouteData>& routeList,
                                               std::vector<Point*>& path) const {
    if (!point || OccursTooOften(path, point)) return;
    path.push_back(point);
    if (point->attackPoints.empty()) {
        for (const auto& candidate : point->nextPoints) {
            Point* c = candidate.Get();
            if (c == point) continue;
            auto* navPoint = dynamic_cast<NavPoint*>(c);
            if (!navPoint) break;
            AttackFrom(navPoint, routeList, path);
        }
    } else {
        for (const auto& attackPoint : point->attackPoints) {
            if (!attackPoint) break;
            AttackFrom(attackPoint.Get(), routeList, path);
        }
    }
    path.pop_back();
}

void GroundNavPointEnemyController::AttackFrom(AttackPoint* point, std::vector<RouteData>& routeList,
                                               std::vector<Point*>& path) const {
    if (!StepOnto(point, routeList, path)) return;
    for (const auto& candidate : point->nextPoints) {
        Point* c = candidate.Get();
        if (c == point) continue;
        auto* attackPoint = dynamic_cast<AttackPoint*>(c);
        if (!attackPoint) break;
        AttackFrom(attackPoint, routeList, path);
    }
    path.pop_back();
}

void GroundNavPointEnemyController::Alert(const std::vector<Point*>& pointList, float reactionTime,
                                          float additionalAlertCooldown) {
    alertData.additionalAlertCooldown = additionalAlertCooldown;
    alertPointList.assign(pointList.begin(), pointList.end());
    alertData.isTurning = IsTurning();
    if (IsMoving()) {
        Invoke("StartAlert", reactionTime);
        return;
    }
    // Still standing before its start: it reacts at once.
    CancelInvoke("EndIdle");
    StartAlert();
    StartMove();
}

void GroundNavPointEnemyController::StartAlert() {
    ResetTrigger("Move");
    // The turn it was in ended during the reaction: its corner is behind it.
    if (!IsTurning() && alertData.isTurning && !alertPointList.empty())
        alertPointList.erase(alertPointList.begin());
    StartAlertRoute();
    if (IsFreelance()) {
        alertData.alertState = AlertState::MaxSpeed;
        return;
    }
    StartAccelerate(-0.5f * acceleration, 0);
    alertData.alertState = AlertState::Deaccelerate;
}

void GroundNavPointEnemyController::UpdatePoints() {
    if (isAlerted() && !alertPointList.empty()) {
        UpdateAlertPoints();
        return;
    }
    NavPointEnemyController::UpdatePoints();
}

void GroundNavPointEnemyController::UpdateAlertPoints() {
    const auto at = [&](int index) -> Point* {
        return index < static_cast<int>(alertPointList.size())
                   ? alertPointList[static_cast<size_t>(index)].Get()
                   : nullptr;
    };
    const int i = currentAlertRouteIndex;
    SetCurrentPoint(at(i));
    SetNextPoint1(at(i + 1));
    SetNextPoint2(at(i + 2));
    currentAlertRouteIndex = i + 1;
}

void GroundNavPointEnemyController::PreyAlert() {
    SetAlerted(true);
    StartAnimatorSpeedAccelerate(1, GetTimeScale() * GetSpeedModificator());
}
