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

class NavPointRoute : public engine::Component {
public:
    // How a turn's legs and speed follow its angle.
    struct TurnShape {
        float minP0 = 4, maxP0 = 15;
        float minP1 = 1, maxP1 = 5;
        float minSpeedMultiplier = 5, maxSpeedMultiplier = 5;
    };

public:  // preparation
    virtual ~NavPointRoute() = default;
    // Links completed both ways, curves rebuilt from their distances, missing
    // turns created and consecutive turns spaced.
    virtual void PrepareRoute();
    void SetPoints();
    void UpdateData();
    void CheckData();

public:  // queries
    // The zero vector for an index outside `points`.
    [[nodiscard]] engine::Vector3 GetNavPointPosition(int index) const;
    // The route's shape, or the defaults for a point without a route.
    [[nodiscard]] static TurnShape ShapeOf(const NavPointRoute* route);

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
