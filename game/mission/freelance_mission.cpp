/*
 * Passes the row's own progress limits to the shared availability rule.
 */
#include "game/mission/freelance_mission.h"

#include "game/mission/freelance_draw.h"

bool FreelanceMission::IsAvailable(int tier) const {
    return freelance_draw::IsAvailable(lockFinishID, lockFinishMaxID, tier);
}
