#pragma once
// The enemies of a trailer recording: one of several hand-made enemy lists
// replaces the other enemies of the scene's mission record when the object is
// made, each enemy alone on its own route.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/mission/game_mission_data.h"

struct TrailerEnemyData {
    int enemyID = 0;
    int spawnerID = 0;  // the route the enemy takes
};

struct TrailerEnemyLists {
    std::vector<TrailerEnemyData> enemyList;
};

class TrailerController final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // commands
    // Puts the list at `listIndex` in place of the record's other enemies; an
    // index outside the lists leaves the record alone.
    void OverriderEnemis();

    static void ResetForTesting() noexcept { instance = {}; }

public:
    static inline engine::Ref<TrailerController> instance;

    GameMissionData missionData;
    std::vector<TrailerEnemyLists> enemyLists;
    int listIndex = 0;
};
