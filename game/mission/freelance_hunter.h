#pragma once
// A freelance predator hunt: like a prey hunt, with predators that may attack
// from the start. The table leaves the attack and health bonuses at 0.

#include "game/mission/freelance_mission.h"

class FreelanceHunter final : public FreelanceMission {
public:  // the map page's draw of a tier's freelance mission, tier 1 to 5
    // Available, not yet played in the tier's cycle and not the row drawn last
    // for the tier; a missing played list in the saved record is made empty.
    [[nodiscard]] bool CanRandom(int tier) const;

public:
    int bonusAttackMin = 0;
    int bonusAttackMax = 0;
    int bonusHPMin = 0;
    int bonusHPMax = 0;
    bool attackOnStart = false;
};
