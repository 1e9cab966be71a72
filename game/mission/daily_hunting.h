#pragma once
// A daily hunt: one mission a day with a reward of its own and a price for
// skipping it. The table leaves `levelID` at 0 and `enemyAimSpawn` none.

#include <optional>
#include <vector>

#include "game/mission/basic_mission.h"

class DailyHunting final : public BasicMission {
public:
    int levelID = 0;
    bool isFreelanceMechanic = false;
    bool attackOnStart = false;
    int enemySpawnID = 0;
    int lockHeadHuntingID = 0;
    std::optional<std::vector<int>> enemyAimSpawn;
    float delayBetweenWaves = 0;  // seconds
    float delayInWave = 0;        // seconds
    std::optional<std::vector<int>> huntOrder;
    int rewardID = 0;
    int rewardQuant = 0;
    std::optional<std::vector<int>> freelanceRoute;
    int skipCost = 0;
    int timeBonus = 0;  // seconds
    int minimalReservedTargets = 0;
};
