#pragma once
// An underwater enemy's route: its move points in order, each of which may
// hand over to an attack route.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class Route : public engine::Component {
public:
    enum class RouteType { Attack = 0, Escape = 1, Freelance = 2 };

    struct FreelanceMoveRoute {
        engine::Ref<engine::Transform> movePoint;
        engine::Ref<Route> attackRoute;
    };

public:
    virtual ~Route() = default;
    // The horizontal length from move point to move point; 0 with fewer than
    // two. A move point whose object is gone is passed over.
    [[nodiscard]] float GetLength() const;

public:  // map data
    int id = 0;
    RouteType type = RouteType::Attack;
    std::vector<FreelanceMoveRoute> underwaterMovePoints;
};
