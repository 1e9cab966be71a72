/*
 * Decides which freelance rows a tier may draw, from the player's progress and the rows already
 * played.
 */
#include "game/mission/freelance_draw.h"

#include <algorithm>
#include <cstddef>

#include "game/data/player_data.h"

namespace freelance_draw {

namespace {
constexpr int kMissionsPerTier = 30;
}  // namespace

bool IsAvailable(int lockFinishID, int lockFinishMaxID, int tier) {
    const int unlocked = PlayerData::GetLastMissionsUnlocked(tier - 1);
    // Tier 3 with 12 unlocked gives 12 + 60 = 72, so a row with limits 61 and 75 is available.
    const int progress = std::clamp(unlocked, 0, kMissionsPerTier) + kMissionsPerTier * (tier - 1);
    return lockFinishID <= progress && progress <= lockFinishMaxID;
}

std::optional<std::vector<int>>& PlayedEntry(PlayedLists& lists, int tier) {
    const auto index = static_cast<std::size_t>(tier - 1);
    if (lists.size() <= index) lists.resize(index + 1);
    return lists[index];
}

bool CanRandom(int id, bool available, PlayedLists& lists, int latestRandomed, int tier) {
    std::optional<std::vector<int>>& played = PlayedEntry(lists, tier);
    // A missing list means nothing has been played, so only availability and the last drawn row
    // can refuse.
    bool notPlayed = true;
    if (!played) {
        played.emplace();
    } else {
        notPlayed = std::find(played->begin(), played->end(), id) == played->end();
    }
    return available && notPlayed && id != latestRandomed;
}

}  // namespace freelance_draw
