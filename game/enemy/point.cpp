/*
 * Keeps the links of a route point and the table of turns that belongs to them. The arrays are
 * parallel: table rows follow previousPoints, while the columns of each row and the death sides
 * follow nextPoints, so an edit of one must be matched in the others. A new turn gets its
 * distances from the angle between its legs, then its curve is placed from those distances, and
 * the speed curve is derived from the placed curve. Later updates place the curve again from the
 * stored distances and leave the speed values alone.
 */
#include "game/enemy/point.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/global_helper.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_helper.h"
#include "game/enemy/nav_point_route.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Vectors shorter than 1e-5 have no direction.
Vector3 Direction(Vector3 v) {
    const float length = v.magnitude();
    return length < 0.00001f ? Vector3::zero() : v / length;
}

}  // namespace

// Splits the curve's length in the ratio distP0 to distP3, so both halves add up to the whole. A
// length of 10 with distances 15 and 5 gives 7.5 here and 2.5 for the second half. Without a curve
// both are 0.
float Point::TurnData::DistFirstHalf() const noexcept {
    const float curveLength = bezierCurve ? bezierCurve->Length() : 0.0f;
    return curveLength * distP0 / (distP0 + distP3);
}

float Point::TurnData::DistSecondHalf() const noexcept {
    const float curveLength = bezierCurve ? bezierCurve->Length() : 0.0f;
    return curveLength * distP3 / (distP3 + distP0);
}

void Point::OnConstruct() {
    showGizmo = false;
    CheckDeathSide();
}

void Point::CheckDeathSide() {
    // Sides already set are kept and surplus ones are not cut; one side for three links gains two
    // entries of Both.
    if (deathSides.size() < nextPoints.size()) deathSides.resize(nextPoints.size(), DeathSide::Both);
}

void Point::ClearTurnDistances() {
    for (TurnDataArray& row : turnDataArray) {
        for (const TurnHandle& turn : row.data) {
            if (turn && turn->bezierCurve) turn->bezierCurve->ClearDistance();
        }
    }
}

void Point::UpdateDataValues() {
    // The table may be smaller or larger than the link lists until CheckDataValues has run, so
    // both bounds are checked.
    for (size_t i = 0; i < turnDataArray.size() && i < previousPoints.size(); ++i) {
        const Point* previous = previousPoints[i].Get();
        for (size_t j = 0; j < turnDataArray[i].data.size() && j < nextPoints.size(); ++j) {
            const Point* next = nextPoints[j].Get();
            const TurnHandle& turn = turnDataArray[i].data[j];
            if (previous && next && turn)
                CreateBezier(*turn, previous->transform().position(), next->transform().position());
        }
    }
}

void Point::CheckDataValues() {
    CompleteTable(turnDataArray, previousPoints, nextPoints);
}

void Point::CompleteTable(std::vector<TurnDataArray>& table, const std::vector<engine::Ref<Point>>& incoming,
                          const std::vector<engine::Ref<Point>>& outgoing) const {
    // Resizing cuts rows and columns beyond the links and adds empty slots for new ones.
    table.resize(incoming.size());
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].data.resize(outgoing.size());
        for (size_t j = 0; j < outgoing.size(); ++j) {
            const Point* from = incoming[i].Get();
            const Point* to = outgoing[j].Get();
            // A stored turn is never replaced, which keeps distances set by hand. A slot with a
            // dead neighbour stays empty.
            if (table[i].data[j] || !from || !to) continue;
            table[i].data[j] = CreateTurnData(from->transform().position(), to->transform().position());
        }
    }
}

void Point::LoadDefaultValues(Point& nextPoint) {
    // The position of the link in nextPoints is also its column in the turn table.
    const auto found = std::find(nextPoints.begin(), nextPoints.end(), &nextPoint);
    if (found == nextPoints.end() || previousPoints.empty()) return;
    LoadDefaultColumn(turnDataArray, previousPoints, nextPoints.size(),
                      static_cast<size_t>(found - nextPoints.begin()), nextPoint);
}

void Point::LoadDefaultColumn(std::vector<TurnDataArray>& table,
                              const std::vector<engine::Ref<Point>>& incoming, size_t columns, size_t column,
                              const Point& towards) const {
    if (table.size() < incoming.size()) table.resize(incoming.size());
    for (size_t i = 0; i < table.size(); ++i) {
        std::vector<TurnHandle>& row = table[i].data;
        // Widening comes before the write, so that `column` is inside the row; it must be less
        // than `columns`.
        if (row.size() < columns) row.resize(columns);
        // Rows past the incoming points have no leg to start from.
        if (const Point* from = i < incoming.size() ? incoming[i].Get() : nullptr)
            row[column] = CreateTurnData(from->transform().position(), towards.transform().position());
    }
}

void Point::LoadDefaultValues() {
    if (previousPoints.empty() || nextPoints.empty()) return;
    // CompleteTable fills only empty slots, so the table has to be emptied for every turn to be
    // made afresh.
    turnDataArray.clear();
    CompleteTable(turnDataArray, previousPoints, nextPoints);
}

bool Point::IsRemovable() const {
    return std::all_of(nextPoints.begin(), nextPoints.end(), [](const engine::Ref<Point>& next) {
        // This point counts as one of the two, so at least one other way in remains. A point with
        // no next points is removable. The answer relies on back links being complete.
        return !next || next->previousPoints.size() >= 2;
    });
}

bool Point::BrakeConnectionAvailable() const {
    // The qualified call bypasses a derived kind's override of IsRemovable.
    return Point::IsRemovable();
}

void Point::Remove() {
    if (!IsRemovable()) return;
    // Both loops walk copies, because RemoveConnection erases from the very lists being walked.
    for (const engine::Ref<Point>& previous : std::vector(previousPoints)) {
        if (Point* point = previous.Get()) point->RemoveConnection(*this);
    }
    for (const engine::Ref<Point>& next : std::vector(nextPoints)) {
        if (Point* point = next.Get()) RemoveConnection(*point);
    }
    // This destroys the point's own object, so it has to be the last step.
    RemoveFromRoute();
}

void Point::RemoveConnection(Point& connectedPoint) {
    // The row and column indices are looked up while the link lists are still whole; the entries
    // themselves are erased last, so that the indices match the table.
    const auto self =
        std::find(connectedPoint.previousPoints.begin(), connectedPoint.previousPoints.end(), this);
    if (self != connectedPoint.previousPoints.end())
        connectedPoint.DropIncomingRow(static_cast<size_t>(self - connectedPoint.previousPoints.begin()));
    const auto link = std::find(nextPoints.begin(), nextPoints.end(), &connectedPoint);
    if (link != nextPoints.end()) {
        const auto j = static_cast<size_t>(link - nextPoints.begin());
        for (TurnDataArray& row : turnDataArray) NavPointHelper::RemoveElementAt(row.data, j);
        // Removing the last next point empties the rows, and they are dropped with it.
        // CompleteTable brings them back when links are added.
        std::erase_if(turnDataArray, [](const TurnDataArray& row) { return row.data.empty(); });
        // The death sides follow the links, so the later ones keep their link.
        NavPointHelper::RemoveElementAt(deathSides, j);
    }
    NavPointHelper::RemoveElelmentFromArray(nextPoints, &connectedPoint);
    NavPointHelper::RemoveElelmentFromArray(connectedPoint.previousPoints, this);
}

void Point::RemoveNextPoint(int index) {
    if (index < 0 || static_cast<size_t>(index) >= nextPoints.size()) return;
    Point* next = nextPoints[static_cast<size_t>(index)].Get();
    // Checked before unlinking, because the point may have to be removed as a whole below, and
    // Remove does nothing for one that is not removable.
    if (!next || !next->IsRemovable()) return;
    RemoveConnection(*next);
    // An attack point is also entered from the nav points that list it.
    const auto* attack = dynamic_cast<const AttackPoint*>(next);
    const bool reached = !next->previousPoints.empty() || (attack && !attack->navPoints.empty());
    if (!reached) next->Remove();
}

void Point::SetToGroundLevel() {
    transform().SetPosition(GlobalHelper::TerrainFloor(transform().position(), 0.01f));
}

void Point::DropIncomingRow(size_t row) {
    NavPointHelper::RemoveElementAt(turnDataArray, row);
}

void Point::RemoveFromRoute() {
    if (NavPointRoute* route = navPointRoute.Get()) {
        // The kind decides which of the route's two arrays is searched. Without a route the object
        // is still destroyed.
        if (Type() == PointType::Attack) {
            if (auto* attack = dynamic_cast<AttackPoint*>(this)) route->RemoveAttackPoint(*attack);
        } else if (auto* nav = dynamic_cast<NavPoint*>(this)) {
            route->RemoveNavPoint(*nav);
        }
    }
    engine::DestroyImmediate(gameObject());
}

void Point::SetPreviousPoint() {
    // Can be repeated freely, since AddPreviousPoint ignores a point already listed.
    for (const engine::Ref<Point>& next : nextPoints) {
        if (Point* point = next.Get()) point->AddPreviousPoint(*this);
    }
}

void Point::AddPreviousPoint(Point& point) {
    NavPointHelper::AddElelmentToArray(previousPoints, &point);
}

void Point::AddNextPoint(Point& point) {
    NavPointHelper::AddElelmentToArray(nextPoints, &point);
}

Point::TurnHandle Point::CreateTurnData(Vector3 posIn, Vector3 posOut) const {
    const Vector3 here = transform().position();
    const Vector3 dIn = Direction(here - posIn);
    const Vector3 dOut = Direction(here - posOut);
    // Both directions point towards this point, so walking straight on gives 180 degrees and f =
    // 1, and turning back gives f = 0. Height is ignored. With the default shape a right angle has
    // f = u = 0.5, so distP0 is 4 + 0.5 * 11 = 9.5 and distP1 is 1 + 0.5 * 4 = 3; sharper turns
    // start further out.
    const float f = Vector2::Angle({dIn.x, dIn.z}, {dOut.x, dOut.z}) / 180.0f;
    const float u = 1 - f;
    const NavPointRoute::TurnShape shape = NavPointRoute::ShapeOf(navPointRoute.Get());

    auto turn = std::make_shared<TurnData>();
    turn->distP0 = turn->distP3 = shape.minP0 + u * (shape.maxP0 - shape.minP0);
    turn->distP1 = turn->distP2 = shape.minP1 + u * (shape.maxP1 - shape.minP1);
    // The curve must exist before the speed curve is made, which reads its ends.
    PlaceCurve(*turn, posIn, posOut);
    const BezierCurve3D& curve = *turn->bezierCurve;
    turn->speedCurve =
        GetSpeedCurve(curve.p0, here - dIn * turn->distP1, here - dOut * turn->distP2, curve.GetPoint(1));
    turn->turnSpeedMuliplier =
        shape.minSpeedMultiplier + f * (shape.maxSpeedMultiplier - shape.minSpeedMultiplier);
    return turn;
}

void Point::CreateBezier(TurnData& turnData, Vector3 posIn, Vector3 posOut) const {
    PlaceCurve(turnData, posIn, posOut);
}

void Point::PlaceCurve(TurnData& turnData, Vector3 posIn, Vector3 posOut) const {
    const Vector3 here = transform().position();
    // For a point at the origin, a previous point at x = -20 and distances 4 and 2, the first two
    // control points lie at x = -4 and x = -2. A neighbour at the same place has no direction, so
    // its two control points fall on the point itself.
    const Vector3 dIn = Direction(here - posIn);
    const Vector3 dOut = Direction(here - posOut);
    turnData.bezierCurve.emplace(here - dIn * turnData.distP0, here - dIn * turnData.distP1,
                                 here - dOut * turnData.distP2, here - dOut * turnData.distP3);
}

// The apex of the turn, as a fraction of the chord p0-p3: where the line from
// the crossing of the handles through the point meets the chord.
engine::AnimationCurve Point::GetSpeedCurve(Vector3 point0, Vector3 point1, Vector3 point2,
                                            Vector3 point3) const {
    const Vector2 p0{point0.x, point0.z};
    const Vector2 p1{point1.x, point1.z};
    const Vector2 p2{point2.x, point2.z};
    const Vector2 p3{point3.x, point3.z};
    const Vector2 s = Position2D();
    // The crossing is that of the lines p0-p2 and p1-p3, held as slope and intercept; Vector2's y
    // is the world z here. For p0 (-4, 0), p1 (-2, 0), p2 (0, 2), p3 (0, 4) and the point at the
    // origin, they cross at (-1.33, 1.33). The line from there through the point meets the chord
    // at (-2, 2), which gives k = 0.5.
    const float r = (p3.y - p0.y) / (p3.x - p0.x);
    const float f = (p2.y - p0.y) / (p2.x - p0.x);
    const float t = p0.y - p0.x * f;
    const float b = (p3.y - p1.y) / (p3.x - p1.x);
    Vector2 x;
    x.x = (p1.y - p1.x * b - t) / (f - b);
    x.y = t + f * x.x;
    const float m = (s.y - x.y) / (s.x - x.x);
    const float tPrime = x.y - x.x * m;
    Vector2 crossing;
    crossing.x = (p0.y - p0.x * r - tPrime) / (m - r);
    crossing.y = tPrime + m * crossing.x;
    float k = (crossing - p0).magnitude() / (p3 - p0).magnitude();
    // Collinear handles or legs along the z axis leave no crossing: the apex
    // is then taken halfway, so that no NaN reaches a walker's transform.
    if (!std::isfinite(k)) k = 0.5f;
    // The weight rises from 0 to 1 at the apex and falls back to 0 at the end.
    return engine::AnimationCurve({{0, 0, 0, 0}, {k, 1, 0, 0}, {1, 0, 0, 0}});
}

Vector2 Point::Position2D() const {
    const Vector3 p = transform().position();
    return {p.x, p.z};
}

Vector3 Point::Position2DTo3D(Vector2 pos) const {
    // The inverse of Position2D's mapping: y goes back to z, and the height is this point's own.
    return {pos.x, transform().position().y, pos.y};
}

Point::Line Point::GetLine(Vector2 p1, Vector2 p2) noexcept {
    // The two points must differ in x, as a line along z has no finite slope. (0, 1) and (2, 5)
    // give a = 2 and b = 1.
    const float a = (p2.y - p1.y) / (p2.x - p1.x);
    return {a, p1.y - a * p1.x};
}

Vector2 Point::GetCrossPoint(Line l1, Line l2) noexcept {
    const float x = (l2.b - l1.b) / (l1.a - l2.a);
    return {x, x * l1.a + l1.b};
}

void Point::AddEnemy(NavPointEnemyController& enemy, float time) {
    // Adding an enemy again overwrites its earlier time.
    enemyData[&enemy] = time;
}

bool Point::ContainsEnemy(const NavPointEnemyController& enemy) const {
    return enemyData.contains(&enemy);
}

float Point::GetEnemyTime(const NavPointEnemyController& enemy) const {
    const auto found = enemyData.find(&enemy);
    // An absent enemy reads as 0, which may also be a stored time; ContainsEnemy tells them apart.
    return found == enemyData.end() ? 0.0f : found->second;
}
