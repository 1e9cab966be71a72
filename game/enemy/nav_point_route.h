#pragma once
// One enemy route of a map: its walking points and the attack points they
// lead to, and the rules that shape its turns. The spawners prepare every
// route they use before the first enemy walks it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class NavPoint;
class AttackPoint;
class Point;

class NavPointRoute : public engine::Component {
public:
    // How a turn's legs and speed follow its angle.
    struct TurnShape {
        float minP0 = 4, maxP0 = 15;
        float minP1 = 1, maxP1 = 5;
        float minSpeedMultiplier = 5, maxSpeedMultiplier = 5;
    };

    // A point's links as ChangeDirection rebuilds them.
    struct ConnectionData {
        std::vector<engine::Ref<Point>> nextPoints;
        std::vector<engine::Ref<Point>> previousPoints;
    };

public:  // preparation
    virtual ~NavPointRoute() = default;
    // Links completed both ways, curves rebuilt from their distances, missing
    // turns created and consecutive turns spaced.
    virtual void PrepareRoute();
    void SetPoints();
    void UpdateData();
    void CheckData();

public:  // route editing: what a route author does; no flow of the game calls these
    void LoadDefault() { SetPoints(); }
    void CheckDeathSide();
    // Every walking and attack point onto the terrain below it.
    void SetToGroundLevel();
    void AddNavPoint(NavPoint& point);
    void AddAttackPoint(AttackPoint& point);
    // The first entry of the point, when it is there.
    void RemoveNavPoint(NavPoint& point);
    void RemoveAttackPoint(AttackPoint& point);
    // The component reset to empty: no points, and every child object
    // destroyed at once, the last first.
    void Reset();
    // Turns the walking direction round: previous and next links swap sides.
    // With `changeIdleOnly` only idle points change and only towards idle
    // neighbours; otherwise the first and the last points swap places too.
    // Turns are left as stored.
    void ChangeDirection(bool changeIdleOnly);

public:  // queries
    // The zero vector for an index outside `points`.
    [[nodiscard]] engine::Vector3 GetNavPointPosition(int index) const;
    // The route's shape, or the defaults for a point without a route.
    [[nodiscard]] static TurnShape ShapeOf(const NavPointRoute* route);

private:
    // Every walking point, then every attack point.
    template <class F>
    void ForEachPoint(F&& visit) const;

public:  // map data
    std::vector<engine::Ref<NavPoint>> points;
    std::vector<engine::Ref<AttackPoint>> attackPoints;
    float minP0 = 4;
    float maxP0 = 15;
    float minP1 = 1;
    float maxP1 = 5;
    float minSpeedMultiplier = 5;
    float maxSpeedMultiplier = 5;
    bool forceStartIndex = false;
    int statrtIndex = 0;
};
