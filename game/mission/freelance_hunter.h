#pragma once
// A freelance predator hunt: like a prey hunt, with predators that may attack
// from the start. The table leaves the attack and health bonuses at 0.

#include <optional>
#include <vector>

#include "game/mission/basic_mission.h"

class FreelanceHunter final : public BasicMission {
public:  // the map page's draw of a tier's freelance mission, tier 1 to 5
    // The player's progress in the tier lies within lockFinishID..lockFinishMaxID.
    [[nodiscard]] bool IsAvailable(int tier) const;
    // Available, not yet played in the tier's cycle and not the row drawn last
    // for the tier; a missing played list in the saved record is made empty.
    [[nodiscard]] bool CanRandom(int tier) const;

public:
    int enemySpawnID = 0;
    int levelID = 0;
    int enemyAimCountMin = 0;
    int enemyAimCountMax = 0;
    float delayBetweenWaves = 0;  // seconds
    float delayInWave = 0;        // seconds
    int bonusAttackMin = 0;
    int bonusAttackMax = 0;
    int bonusHPMin = 0;
    int bonusHPMax = 0;
    int bonusText = 0;
    std::optional<std::vector<int>> freelanceRoute;
    std::optional<std::vector<int>> attackRoute;
    int timeBonusMin = 0;
    int timeBonusMax = 0;
    bool attackOnStart = false;
    int lockFinishMaxID = 0;
};
