/*
 * Lets a prey row answer whether it may be drawn, from the prey records of PlayerData.
 */
#include "game/mission/freelance_prey.h"

#include <cstddef>

#include "game/data/player_data.h"
#include "game/mission/freelance_draw.h"

bool FreelancePrey::CanRandom(int tier) const {
    // at throws when the tier has no entry.
    const int latest = PlayerData::latestRandomedFreelancePrey.at(static_cast<std::size_t>(tier - 1));
    return freelance_draw::CanRandom(id, IsAvailable(tier), PlayerData::prefs().freelancePreyPlayedMissions,
                                     latest, tier);
}
