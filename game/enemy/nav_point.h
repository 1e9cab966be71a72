#pragma once
// A walking point: a route point that may also lead to attack points, with
// its own turns and death sides towards them. Idle points form the calm
// walking network; stoppable ones are where a calm enemy may wait.

#include <vector>

#include "game/enemy/point.h"

class AttackPoint;

class NavPoint : public Point {
public:  // the kind's rules
    [[nodiscard]] bool IsIdlePoint() const override { return idle; }
    void CheckDeathSide() override;
    void ClearTurnDistances() override;
    void CheckDataValues() override;
    void UpdateDataValues() override;

public:  // route editing (see Point)
    void LoadDefaultValues(Point& point) override;
    void LoadDefaultValues() override;
    // Also none of the point's attack links may be left hanging.
    [[nodiscard]] bool IsRemovable() const override;
    void AddAttackPoint(AttackPoint& point);
    // Unlinks the attack point both ways, with the turns and the death side of the link.
    void RemoveAttackConnection(AttackPoint& connectedPoint);

public:  // route preparation
    void SetNaviPoint();

protected:
    void DropIncomingRow(size_t row) override;

private:
    // Shrinks the facing legs of the previous point's exit turn and this
    // point's entry turns so that they do not overlap on the segment between.
    void SpaceTurnsAfter(size_t previousIndex);

public:  // map data
    std::vector<engine::Ref<AttackPoint>> attackPoints;
    std::vector<TurnDataArray> attackTurnData;  // [previous][attack point]
    bool idle = false;
    bool stoppable = false;
    std::vector<DeathSide> attackDeathSides;  // per attack point
};
