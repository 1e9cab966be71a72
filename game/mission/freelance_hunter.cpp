/*
 * Lets a hunter row answer whether it may be drawn, using the hunter records of PlayerData.
 */
#include "game/mission/freelance_hunter.h"

#include <cstddef>

#include "game/data/player_data.h"
#include "game/mission/freelance_draw.h"

bool FreelanceHunter::CanRandom(int tier) const {
    // Tier 1 is entry 0.
    const int latest = PlayerData::latestRandomedFreelanceHunter.at(static_cast<std::size_t>(tier - 1));
    return freelance_draw::CanRandom(id, IsAvailable(tier), PlayerData::prefs().freelanceHunterPlayedMissions,
                                     latest, tier);
}
