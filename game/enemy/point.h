#pragma once
// A route point of the enemies' walking graph: the points that lead to it,
// the points it leads to, and for every pair of an incoming and an outgoing
// link the turn an enemy follows to pass it (a Bezier curve, a speed curve
// and a speed factor). NavPoint and AttackPoint are its two kinds. Links and
// turns are map data; the route preparation completes them before enemies walk.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/enemy/bezier_curve_3d.h"

class NavPointEnemyController;
class NavPointRoute;

class Point : public engine::Component {
public:
    enum class PointType { Move = 0, Attack = 1 };
    enum class DeathSide { Right = 0, Left = 1, Both = 2 };

    // The line z = a x + b of the horizontal plane.
    struct Line {
        float a = 0;
        float b = 0;
    };

    class TurnData {
    public:
        [[nodiscard]] float DistFirstHalf() const noexcept;  // along the curve to the apex
        [[nodiscard]] float DistSecondHalf() const noexcept;

        std::optional<BezierCurve3D> bezierCurve;
        std::optional<engine::AnimationCurve> speedCurve;  // weight 0..1 over the turn's 0..1
        float turnSpeedMuliplier = 0;
        float distP0 = 4;  // back along the incoming leg
        float distP1 = 2;
        float distP2 = 2;  // along the outgoing leg
        float distP3 = 4;
    };
    // Shared: enemies keep the turn they are in while the table stays the route's.
    using TurnHandle = std::shared_ptr<TurnData>;

    struct TurnDataArray {
        std::vector<TurnHandle> data;  // one per next point; none until created
    };

public:  // engine callbacks
    void OnConstruct() override;

public:  // the kind's rules
    virtual ~Point() = default;
    [[nodiscard]] virtual bool IsIdlePoint() const { return false; }
    virtual void CheckDeathSide();
    [[nodiscard]] virtual PointType Type() const { return PointType::Move; }
    virtual void ClearTurnDistances();
    virtual void CheckDataValues();
    virtual void UpdateDataValues();

public:  // route editing
    // What a route author does to a point; no flow of the game calls these.
    // Picking the point, drawing it and recording an undo step are the
    // editor's part.
    // Fresh default turns from every previous point towards `nextPoint`.
    virtual void LoadDefaultValues(Point& nextPoint);
    // Every turn back to its default, when the point has links on both sides.
    virtual void LoadDefaultValues();
    // Removing the point leaves each of its next points still reachable.
    [[nodiscard]] virtual bool IsRemovable() const;
    [[nodiscard]] virtual bool BrakeConnectionAvailable() const;
    // Unlinks the point, takes it out of its route and destroys its object at
    // once; a point that is not removable is left as it is.
    virtual void Remove();
    // Unlinks this point from `connectedPoint`, one of its next points, with
    // the turns and the death side that belonged to that link.
    void RemoveConnection(Point& connectedPoint);
    // Unlinks the next point at `index` when it is removable; one left with
    // no previous point is removed as a whole.
    void RemoveNextPoint(int index);
    // Onto the terrain straight below, 0.01 above it.
    void SetToGroundLevel();
    void LoadDefault() { LoadDefaultValues(); }

public:  // route preparation
    void UpdateData() { UpdateDataValues(); }
    void CheckData() { CheckDataValues(); }
    void ClearDistances() { ClearTurnDistances(); }
    void SetPreviousPoint();
    void AddPreviousPoint(Point& point);
    void AddNextPoint(Point& point);
    [[nodiscard]] TurnHandle CreateTurnData(engine::Vector3 posIn, engine::Vector3 posOut) const;
    void CreateBezier(TurnData& turnData, engine::Vector3 posIn, engine::Vector3 posOut) const;
    [[nodiscard]] engine::AnimationCurve GetSpeedCurve(engine::Vector3 point0, engine::Vector3 point1,
                                                       engine::Vector3 point2, engine::Vector3 point3) const;

public:  // geometry
    [[nodiscard]] engine::Vector2 Position2D() const;
    [[nodiscard]] engine::Vector3 Position2DTo3D(engine::Vector2 pos) const;
    [[nodiscard]] static Line GetLine(engine::Vector2 p1, engine::Vector2 p2) noexcept;
    [[nodiscard]] static engine::Vector2 GetCrossPoint(Line l1, Line l2) noexcept;

public:  // enemies at the point
    void AddEnemy(NavPointEnemyController& enemy, float time);
    [[nodiscard]] bool ContainsEnemy(const NavPointEnemyController& enemy) const;
    [[nodiscard]] float GetEnemyTime(const NavPointEnemyController& enemy) const;

protected:
    // The turn of an incoming and an outgoing neighbour, with its distances given.
    void PlaceCurve(TurnData& turnData, engine::Vector3 posIn, engine::Vector3 posOut) const;
    // Grows `table` to `rows` x `columns` (rows and columns exactly so) and
    // fills missing turns from incoming[i] towards outgoing[j].
    void CompleteTable(std::vector<TurnDataArray>& table, const std::vector<engine::Ref<Point>>& incoming,
                       const std::vector<engine::Ref<Point>>& outgoing) const;
    // Grows `table` (never shrinks it) to a row per incoming point and
    // `columns` turns a row, and makes the turn of `column` from every
    // incoming point towards `towards` afresh.
    void LoadDefaultColumn(std::vector<TurnDataArray>& table, const std::vector<engine::Ref<Point>>& incoming,
                           size_t columns, size_t column, const Point& towards) const;
    // Drops the turns entered from the incoming point at `row`, which is
    // being unlinked.
    virtual void DropIncomingRow(size_t row);
    // Out of the route's arrays by the point's kind, then the object destroyed at once.
    void RemoveFromRoute();

public:                                                           // map data
    std::vector<engine::Ref<NavPointEnemyController>> enemyList;  // kept by the controllers
    engine::Ref<NavPointRoute> navPointRoute;
    std::vector<engine::Ref<Point>> nextPoints;
    std::vector<engine::Ref<Point>> previousPoints;
    std::vector<TurnDataArray> turnDataArray;  // [previous][next]
    std::vector<DeathSide> deathSides;         // per next point
    bool showGizmo = true;
    std::map<const NavPointEnemyController*, float> enemyData;
};
