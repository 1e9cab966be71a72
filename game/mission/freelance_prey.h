#pragma once
// A freelance prey hunt: waves of prey on one level of a map group, with the
// number of targets and the time bonus each drawn from a range.

#include "game/mission/freelance_mission.h"

class FreelancePrey final : public FreelanceMission {
public:  // the map page's draw of a tier's freelance mission, tier 1 to 5
    // Available, not yet played in the tier's cycle and not the row drawn last
    // for the tier; a missing played list in the saved record is made empty.
    [[nodiscard]] bool CanRandom(int tier) const;
};
