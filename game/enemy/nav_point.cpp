/*
 * Keeps a walking point's links to attack points in step with the data that hangs on them: a table
 * of turns and a list of death sides. Rows of the table follow previousPoints and columns follow
 * attackPoints, so a link that goes must take its row or column along. The overrides handle the
 * attack part and leave the walking part to Point. Once the tables are complete, turns that meet
 * on the same segment are shortened until they fit.
 */
#include "game/enemy/nav_point.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point_helper.h"

namespace {

// A list of attack point references does not convert to a list of point references, so it is
// copied. The order stays, and with it the column numbers.
std::vector<engine::Ref<Point>> AsPoints(const std::vector<engine::Ref<AttackPoint>>& attackPoints) {
    return {attackPoints.begin(), attackPoints.end()};
}

}  // namespace

void NavPoint::CheckDeathSide() {
    Point::CheckDeathSide();
    // Only grows the list: three attack points with one stored side keep that side and gain two of
    // Both.
    if (attackDeathSides.size() < attackPoints.size())
        attackDeathSides.resize(attackPoints.size(), DeathSide::Both);
}

void NavPoint::ClearTurnDistances() {
    Point::ClearTurnDistances();
    for (TurnDataArray& row : attackTurnData) {
        for (const TurnHandle& turn : row.data) {
            if (turn && turn->bezierCurve) turn->bezierCurve->ClearDistance();
        }
    }
}

void NavPoint::UpdateDataValues() {
    if (!previousPoints.empty() && !attackPoints.empty()) {
        // Bounded by the table and by the links, as the two can differ in size until
        // CheckDataValues has completed the table.
        for (size_t i = 0; i < attackTurnData.size() && i < previousPoints.size(); ++i) {
            const Point* previous = previousPoints[i].Get();
            for (size_t j = 0; j < attackTurnData[i].data.size() && j < attackPoints.size(); ++j) {
                const AttackPoint* attack = attackPoints[j].Get();
                const TurnHandle& turn = attackTurnData[i].data[j];
                if (previous && attack && turn) {
                    CreateBezier(*turn, previous->transform().position(), attack->transform().position());
                }
            }
        }
    }
    Point::UpdateDataValues();
}

void NavPoint::CheckDataValues() {
    Point::CheckDataValues();
    if (!attackPoints.empty()) CompleteTable(attackTurnData, previousPoints, AsPoints(attackPoints));
    // Runs after both tables are completed, because the spacing reads them. The bound on
    // turnDataArray matters too: SpaceTurnsAfter indexes it without a check.
    for (size_t i = 0; i < turnDataArray.size() && i < previousPoints.size(); ++i) SpaceTurnsAfter(i);
}

void NavPoint::SpaceTurnsAfter(size_t previousIndex) {
    Point* previous = previousPoints[previousIndex].Get();
    if (!previous) return;
    const auto self = std::find(previous->nextPoints.begin(), previous->nextPoints.end(), this);
    if (self == previous->nextPoints.end()) return;
    // This point's place among the previous point's links, which is also its column in each row of
    // that point's turns.
    const auto a = static_cast<size_t>(self - previous->nextPoints.begin());
    const float d = engine::Vector3::Distance(previous->transform().position(), transform().position());
    float h = 0;

    // This point's entry turns from that previous point, walking and attack.
    std::vector<TurnData*> entries;
    for (const TurnHandle& turn : turnDataArray[previousIndex].data) {
        if (turn) entries.push_back(turn.get());
    }
    if (!attackPoints.empty() && previousIndex < attackTurnData.size()) {
        for (const TurnHandle& turn : attackTurnData[previousIndex].data) {
            if (turn) entries.push_back(turn.get());
        }
    }
    for (TurnDataArray& list : previous->turnDataArray) {
        // A list without a turn towards this point is left alone.
        if (a >= list.data.size() || !list.data[a]) continue;
        TurnData& exit = *list.data[a];
        const float m = exit.distP3;  // read once: every entry compares against the unshrunk leg
        for (TurnData* entry : entries) {
            const float o = entry->distP0;
            // Legs that just touch are left as they are. Past this test m + o is greater than d,
            // so the divisions below cannot be by zero.
            if (m + o <= d) continue;
            // Shares the segment in proportion to the legs and leaves a gap of one percent. For d
            // 10, m 8 and o 4 the exit leg becomes 6.6 and the entry leg 3.3.
            exit.distP3 = d * m / (m + o) * 0.99f;
            h = std::max(h, exit.distP3);
            // h is the longest exit leg given out so far, over all rows. After the 6.6 above, an
            // entry of 12 would get 5.94 by its share but is held to 3.4.
            entry->distP0 = std::min(d * o / (m + o) * 0.99f, d - h);
            // One turn belongs to the previous point and the other to this one, so both are
            // updated.
            previous->UpdateData();
            UpdateData();
        }
    }
}

void NavPoint::LoadDefaultValues(Point& point) {
    const auto found =
        std::find_if(attackPoints.begin(), attackPoints.end(),
                     [&point](const engine::Ref<AttackPoint>& attack) { return attack.Get() == &point; });
    if (found == attackPoints.end()) {
        Point::LoadDefaultValues(point);
        return;
    }
    // Only the column of this one attack point is reloaded; the turns to the others stay.
    LoadDefaultColumn(attackTurnData, previousPoints, attackPoints.size(),
                      static_cast<size_t>(found - attackPoints.begin()), point);
}

void NavPoint::LoadDefaultValues() {
    if (!previousPoints.empty() && !attackPoints.empty()) {
        // Emptied first, so that no edited turn survives into the defaults.
        attackTurnData.clear();
        CompleteTable(attackTurnData, previousPoints, AsPoints(attackPoints));
    }
    Point::LoadDefaultValues();
}

bool NavPoint::IsRemovable() const {
    return Point::IsRemovable() && attackPoints.empty();
}

void NavPoint::AddAttackPoint(AttackPoint& point) {
    NavPointHelper::AddElelmentToArray(attackPoints, &point);
}

// Both positions are looked up while the lists still hold the link, so the lists are cut last.
// Removing B from A, B, C takes out column 1 and side 1, and C then has index 1 everywhere.
void NavPoint::RemoveAttackConnection(AttackPoint& connectedPoint) {
    const auto link = std::find(attackPoints.begin(), attackPoints.end(), &connectedPoint);
    if (link != attackPoints.end()) {
        const auto j = static_cast<size_t>(link - attackPoints.begin());
        for (TurnDataArray& row : attackTurnData) NavPointHelper::RemoveElementAt(row.data, j);
        NavPointHelper::RemoveElementAt(attackDeathSides, j);
    }
    // The attack point's turns are entered from its nav points, one row each.
    const auto self = std::find(connectedPoint.navPoints.begin(), connectedPoint.navPoints.end(), this);
    if (self != connectedPoint.navPoints.end()) {
        NavPointHelper::RemoveElementAt(connectedPoint.turnDataArray,
                                        static_cast<size_t>(self - connectedPoint.navPoints.begin()));
    }
    NavPointHelper::RemoveElelmentFromArray(attackPoints, &connectedPoint);
    NavPointHelper::RemoveElelmentFromArray(connectedPoint.navPoints, this);
}

void NavPoint::DropIncomingRow(size_t row) {
    Point::DropIncomingRow(row);
    // Both tables are indexed by previous point, so the same row must leave each of them.
    NavPointHelper::RemoveElementAt(attackTurnData, row);
}

void NavPoint::SetNaviPoint() {
    for (const engine::Ref<AttackPoint>& attack : attackPoints) {
        if (AttackPoint* point = attack.Get()) point->AddNaviPoint(*this);
    }
}
