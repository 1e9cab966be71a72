#pragma once
// The route point where a predator's alert route ends and its charge begins.
// Its incoming points are the nav points that list it, when there are any;
// otherwise (a chained attack point) its previous points.

#include <vector>

#include "game/enemy/point.h"

class NavPoint;

class AttackPoint : public Point {
public:  // the kind's rules
    [[nodiscard]] PointType Type() const override { return PointType::Attack; }
    void ClearTurnDistances() override;
    void CheckDataValues() override;
    void UpdateDataValues() override;

public:  // route editing (see Point); the turns are entered from the nav points when there are any
    void LoadDefaultValues(Point& point) override;
    void LoadDefaultValues() override;
    // Also out of the attack links of every nav point that lists it.
    void Remove() override;

public:  // route preparation
    void AddNaviPoint(NavPoint& navPoint);

protected:
    void DropIncomingRow(size_t row) override;

private:
    [[nodiscard]] std::vector<engine::Ref<Point>> IncomingPoints() const;
    void LimitOverlapWith(size_t row, Point& incoming);

public:  // map data
    std::vector<engine::Ref<NavPoint>> navPoints;
};
