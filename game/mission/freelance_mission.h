#pragma once
// What a freelance prey hunt and a freelance predator hunt share: waves of
// enemies on one level of a map group, the number of targets and the time
// bonus each drawn from a range, and the range of the tier's progress in
// which the map page may draw the row.

#include <optional>
#include <vector>

#include "game/mission/basic_mission.h"

class FreelanceMission : public BasicMission {
public:  // the map page's draw of a tier's freelance mission, tier 1 to 5
    // The player's progress in the tier lies within lockFinishID..lockFinishMaxID.
    [[nodiscard]] bool IsAvailable(int tier) const;

public:
    int enemySpawnID = 0;
    int levelID = 0;
    int enemyAimCountMin = 0;
    int enemyAimCountMax = 0;
    float delayBetweenWaves = 0;  // seconds
    float delayInWave = 0;        // seconds
    int bonusText = 0;
    std::optional<std::vector<int>> freelanceRoute;
    std::optional<std::vector<int>> attackRoute;
    int timeBonusMin = 0;
    int timeBonusMax = 0;
    int lockFinishMaxID = 0;
};
