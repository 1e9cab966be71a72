#include "game/enemy/nav_point_route.h"

#include "engine/core/transform.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"

void NavPointRoute::PrepareRoute() {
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
    SetPoints();
    for (const engine::Ref<NavPoint>& point : points) {
        if (NavPoint* navPoint = point.Get()) navPoint->UpdateData();
    }
    for (const engine::Ref<AttackPoint>& point : attackPoints) {
        if (AttackPoint* attack = point.Get()) attack->UpdateData();
    }
}

void NavPointRoute::CheckData() {
    UpdateData();
    for (const engine::Ref<NavPoint>& point : points) {
        if (NavPoint* navPoint = point.Get()) navPoint->CheckData();
    }
    for (const engine::Ref<AttackPoint>& point : attackPoints) {
        if (AttackPoint* attack = point.Get()) attack->CheckData();
    }
}

engine::Vector3 NavPointRoute::GetNavPointPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return engine::Vector3::zero();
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
