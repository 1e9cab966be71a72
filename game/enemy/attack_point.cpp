/*
 * Keeps the table of turns through an attack point, with a row for each incoming point and a
 * column for each next point. IncomingPoints decides what the rows stand for, and the loading and
 * updating methods hand over to Point when no nav points are listed. The order of navPoints is
 * therefore the row order. CheckDataValues completes the table first and only then shortens turns
 * that overlap on the link from an incoming point.
 */
#include "game/enemy/attack_point.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_helper.h"

std::vector<engine::Ref<Point>> AttackPoint::IncomingPoints() const {
    if (navPoints.empty()) return previousPoints;
    return {navPoints.begin(), navPoints.end()};
}

void AttackPoint::AddNaviPoint(NavPoint& navPoint) {
    NavPointHelper::AddElelmentToArray(navPoints, &navPoint);
}

void AttackPoint::LoadDefaultValues(Point& point) {
    if (navPoints.empty()) {
        Point::LoadDefaultValues(point);
        return;
    }
    const auto found = std::find(nextPoints.begin(), nextPoints.end(), &point);
    // A point that is not among the next points has no column, so nothing is loaded; the third
    // next point gives column 2.
    if (found == nextPoints.end()) return;
    LoadDefaultColumn(turnDataArray, IncomingPoints(), nextPoints.size(),
                      static_cast<size_t>(found - nextPoints.begin()), point);
}

void AttackPoint::LoadDefaultValues() {
    if (navPoints.empty()) {
        Point::LoadDefaultValues();
        return;
    }
    if (nextPoints.empty()) return;
    // Emptied first so that no earlier turn survives into the rebuilt table.
    turnDataArray.clear();
    CompleteTable(turnDataArray, IncomingPoints(), nextPoints);
}

void AttackPoint::Remove() {
    if (!IsRemovable()) return;
    // Walks a copy, so the loop stays valid even if dropping a connection edits navPoints; the
    // base removal comes last.
    for (const engine::Ref<NavPoint>& navPoint : std::vector(navPoints)) {
        if (NavPoint* point = navPoint.Get()) point->RemoveAttackConnection(*this);
    }
    Point::Remove();
}

// Rows follow the nav points while there are any; only a chained attack
// point's rows follow its previous points.
void AttackPoint::DropIncomingRow(size_t row) {
    if (navPoints.empty()) Point::DropIncomingRow(row);
}

void AttackPoint::ClearTurnDistances() {
    Point::ClearTurnDistances();
    for (const engine::Ref<NavPoint>& navPoint : navPoints) {
        if (NavPoint* point = navPoint.Get()) point->ClearTurnDistances();
    }
}

void AttackPoint::UpdateDataValues() {
    if (navPoints.empty()) {
        Point::UpdateDataValues();
        return;
    }
    if (nextPoints.empty()) return;
    // Row i belongs to navPoints[i] and column j to nextPoints[j]; the double bounds keep a table
    // larger than the lists from reading past them.
    for (size_t i = 0; i < turnDataArray.size() && i < navPoints.size(); ++i) {
        const NavPoint* incoming = navPoints[i].Get();
        for (size_t j = 0; j < turnDataArray[i].data.size() && j < nextPoints.size(); ++j) {
            const Point* next = nextPoints[j].Get();
            const TurnHandle& turn = turnDataArray[i].data[j];
            if (incoming && next && turn) {
                CreateBezier(*turn, incoming->transform().position(), next->transform().position());
            }
        }
    }
}

void AttackPoint::CheckDataValues() {
    const std::vector<engine::Ref<Point>> incoming = IncomingPoints();
    CompleteTable(turnDataArray, incoming, nextPoints);
    for (size_t row = 0; row < incoming.size(); ++row) {
        if (Point* point = incoming[row].Get()) LimitOverlapWith(row, *point);
    }
}

// Only chained attack points meet here: a nav point reaches its attack
// points through `attackPoints`, never through its next points.
void AttackPoint::LimitOverlapWith(size_t row, Point& incoming) {
    const auto self = std::find(incoming.nextPoints.begin(), incoming.nextPoints.end(), this);
    if (self == incoming.nextPoints.end()) return;
    // The column of this point in the incoming point's table, so data[k] is a turn that leaves
    // towards here.
    const auto k = static_cast<size_t>(self - incoming.nextPoints.begin());
    const float d = engine::Vector3::Distance(incoming.transform().position(), transform().position());
    float f = 0;
    for (TurnDataArray& list : incoming.turnDataArray) {
        if (k >= list.data.size() || !list.data[k]) continue;
        TurnData& exit = *list.data[k];
        const float g = exit.distP3;
        for (const TurnHandle& entry : turnDataArray[row].data) {
            if (!entry) continue;
            const float h = entry->distP0;
            if (!(d < g + h)) continue;
            // Both distances shrink in proportion to fit the link, less one percent: d 10, g 6 and
            // h 9 give 3.96 here and 5.94 for the entry, together 9.9.
            exit.distP3 = d * g / (g + h) * 0.99f;
            f = std::max(f, exit.distP3);
            entry->distP0 = std::min(d * h / (g + h) * 0.99f, d - f);
            incoming.UpdateData();
            UpdateData();
        }
    }
}
