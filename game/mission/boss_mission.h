#pragma once
// A boss mission row: a base mission with its loading-screen and preview
// descriptions. Its `playerStartRot` is never read from the table.

#include <string>

#include "game/mission/basic_mission.h"

class BossMission final : public BasicMission {
public:
    std::string descriptionLoaderNo;
    std::string descriptionPreviewNo;
    int enemySpawnID = 0;
    int lockHeadHuntingID = 0;
    int timeBonus = 0;  // seconds
};
