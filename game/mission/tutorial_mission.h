#pragma once
// A tutorial mission row, keyed by its text id ("basic", "prey",
// "predator"), which it keeps in `type`; its `id`, `mission` and
// `lockFinishID` stay 0.

#include <optional>
#include <string>
#include <vector>

#include "game/mission/basic_mission.h"

class TutorialMission final : public BasicMission {
public:
    std::string type;
    int gunID = 0;
    int timeBonus = 0;            // seconds
    float delayBetweenWaves = 0;  // seconds
    float delayInWave = 0;        // seconds
    std::optional<std::vector<int>> freelanceRoute;
    int enemySpawnID = 0;
};
