#pragma once
// Editor-set data for showing a player spawn point's movement and the attack
// routes that reach it. No behaviour at run time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/enemy/nav_point_route.h"

class PlayerMove;

struct SPDebugData {
    engine::Ref<PlayerMove> move;
    std::vector<engine::Ref<NavPointRoute>> attackRoutes;
    // One switch per entry of attackRoutes.
    std::vector<bool> showRoute;
};

class DebugSP final : public engine::Component {
public:
    std::vector<SPDebugData> data;
};
