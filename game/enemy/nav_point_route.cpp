/*
 * Edits a route's point lists and prepares its graph for walking. Preparation goes in a fixed
 * order: back links are completed first, then the curves of stored turns are placed again, then
 * missing turns are created, because the turn tables are indexed by both link lists. The per-point
 * work is left to the points themselves, and the route only decides the order and skips references
 * whose object is gone. PrepareRoute and CheckData run the whole chain, UpdateData stops after the
 * curves.
 */
#include "game/enemy/nav_point_route.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_helper.h"
#include "game/enemy/route_build_queue.h"

namespace {

template <class T>
void EraseFirst(std::vector<engine::Ref<T>>& array, T& element) {
    // Only the first match goes, so an entry listed twice in the map data stays listed once.
    const auto found = std::find(array.begin(), array.end(), &element);
    if (found != array.end()) array.erase(found);
}

}  // namespace

template <class F>
void NavPointRoute::ForEachPoint(F&& visit) const {
    // The visitor must not add or remove points of this route, since that would invalidate the
    // running loop.
    for (const engine::Ref<NavPoint>& point : points) {
        if (NavPoint* navPoint = point.Get()) visit(*navPoint);
    }
    for (const engine::Ref<AttackPoint>& point : attackPoints) {
        if (AttackPoint* attack = point.Get()) visit(*attack);
    }
}

void NavPointRoute::PrepareRoute() {
    RouteBuildQueue::FinishAll();
    // CheckData completes the links again through UpdateData. The repeat adds nothing, because a
    // previous point already listed is not added twice.
    SetPoints();
    CheckData();
}

void NavPointRoute::SetPoints() {
    for (const engine::Ref<NavPoint>& point : points) {
        if (NavPoint* navPoint = point.Get()) {
            navPoint->SetPreviousPoint();
            navPoint->SetNaviPoint();
        }
    }
    for (const engine::Ref<AttackPoint>& point : attackPoints) {
        if (AttackPoint* attack = point.Get()) attack->SetPreviousPoint();
    }
}

void NavPointRoute::UpdateData() {
    // The rows of a turn table follow the previous points, so these must be complete before any
    // curve is placed.
    SetPoints();
    ForEachPoint([](Point& point) { point.UpdateData(); });
}

void NavPointRoute::CheckData() {
    UpdateData();
    ForEachPoint([](Point& point) { point.CheckData(); });
}

engine::Vector3 NavPointRoute::GetNavPointPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return engine::Vector3::zero();
    // A point that is gone also gives the zero vector, so a caller cannot tell it from a point at
    // the origin.
    const NavPoint* point = points[static_cast<size_t>(index)].Get();
    return point ? point->transform().position() : engine::Vector3::zero();
}

NavPointRoute::TurnShape NavPointRoute::ShapeOf(const NavPointRoute* route) {
    if (!route) return {};
    return {route->minP0,
            route->maxP0,
            route->minP1,
            route->maxP1,
            route->minSpeedMultiplier,
            route->maxSpeedMultiplier};
}

void NavPointRoute::CheckDeathSide() {
    SetPoints();
    ForEachPoint([](Point& point) { point.CheckDeathSide(); });
}

void NavPointRoute::SetToGroundLevel() {
    ForEachPoint([](Point& point) { point.SetToGroundLevel(); });
}

void NavPointRoute::AddNavPoint(NavPoint& point) {
    // Only the route's array changes here; the point's own route reference is not set.
    NavPointHelper::AddElelmentToArray(points, &point);
}

void NavPointRoute::AddAttackPoint(AttackPoint& point) {
    NavPointHelper::AddElelmentToArray(attackPoints, &point);
}

void NavPointRoute::RemoveNavPoint(NavPoint& point) {
    EraseFirst(points, point);
}

void NavPointRoute::RemoveAttackPoint(AttackPoint& point) {
    EraseFirst(attackPoints, point);
}

void NavPointRoute::Reset() {
    points.clear();
    attackPoints.clear();
    NavPointHelper::ClearChilderean(gameObject());
}

// For A to B to C, B's previous {A} and next {C} become previous {C} and next {A}. With
// changeIdleOnly, B and C idle and A not, B keeps A as previous and gains C there, ending with
// previous {A, C} and no next point.
void NavPointRoute::ChangeDirection(bool changeIdleOnly) {
    if (!changeIdleOnly && points.size() >= 2) std::swap(points.front(), points.back());
    const auto swaps = [changeIdleOnly](const engine::Ref<Point>& neighbour) {
        return !changeIdleOnly || (neighbour && neighbour->IsIdlePoint());
    };
    std::vector<NavPoint*> chosen;
    std::vector<ConnectionData> connections;
    for (const engine::Ref<NavPoint>& ref : points) {
        NavPoint* point = ref.Get();
        if (!point || (changeIdleOnly && !point->idle)) continue;
        ConnectionData data;
        for (const engine::Ref<Point>& previous : point->previousPoints)
            (swaps(previous) ? data.nextPoints : data.previousPoints).push_back(previous);
        for (const engine::Ref<Point>& next : point->nextPoints)
            (swaps(next) ? data.previousPoints : data.nextPoints).push_back(next);
        chosen.push_back(point);
        connections.push_back(std::move(data));
    }
    // Links are written back only after all are gathered, so a point listed twice is still turned
    // round once, not back again.
    for (size_t i = 0; i < chosen.size(); ++i) {
        chosen[i]->previousPoints = std::move(connections[i].previousPoints);
        chosen[i]->nextPoints = std::move(connections[i].nextPoints);
    }
}
