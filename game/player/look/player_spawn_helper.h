#pragma once
// Puts the rig on a spawn point when a mission starts or restarts, shows that
// point's own objects and hands its slide limits to the movement.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/player/look/player_move.h"
#include "game/player/look/player_move_controller.h"

class PlayerSpawnHelper final : public engine::Component {
public:  // commands
    void SpawnPlayer(int i);

public:  // scene links
    engine::Ref<PlayerMoveController> moveController;
    engine::Ref<engine::Transform> player;  // its parent is the rig that is placed
    std::vector<engine::Ref<PlayerMove>> playerSpawnPoints;
    std::vector<engine::Ref<engine::GameObject>> spawnSpecificObjects;  // one per point, may be empty

private:
    void ShowSpawnObjects(int i);
    engine::Ref<PlayerMove> fallbackPoint;  // 3 units each way, for a point that is missing
};
