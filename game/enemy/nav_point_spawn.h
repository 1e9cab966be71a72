#pragma once
// A plain holder of enemy routes, for the scenes that group them by hand. No
// flow of the game reads it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/enemy/nav_point_route.h"

class NavPointSpawn final : public engine::Component {
public:  // scene data
    std::vector<engine::Ref<NavPointRoute>> navPointRoutes;
};
