#pragma once
// A normal mission: a row of the normal-mission table, one of the 30
// missions of a map group, with its predators' attack order, its time bonus
// and the extra health of its fake zombie enemies.

#include <optional>
#include <vector>

#include "game/mission/basic_mission.h"

class Mission final : public BasicMission {
public:
    int lockHeadHuntingID = 0;
    std::optional<std::vector<int>> huntOrder;
    int enemySpawnID = 0;
    int timeBonus = 0;  // seconds
    int bonusFakeZombieHP = 0;
    int bonusFakeZombieHPgunDMG = 0;
};
