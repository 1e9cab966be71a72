#pragma once
// The rules the map page draws a tier's freelance mission by, shared by the
// prey and the hunter rows. Tiers are 1 to 5; each tier keeps, in the saved
// record, the list of the freelance rows already played in the current cycle.

#include <optional>
#include <vector>

namespace freelance_draw {

using PlayedLists = std::vector<std::optional<std::vector<int>>>;  // per tier − 1

// The player's progress in the tier (the last unlocked mission of the tier,
// 0 to 30, plus 30 per tier before it) lies within lockFinishID..lockFinishMaxID.
[[nodiscard]] bool IsAvailable(int lockFinishID, int lockFinishMaxID, int tier);

// The tier's entry of a record's played lists; a record read from an older
// text may hold fewer tiers, and the missing ones are added as none.
[[nodiscard]] std::optional<std::vector<int>>& PlayedEntry(PlayedLists& lists, int tier);

// An available row that is not in the tier's played list and is not the row
// drawn last for the tier. A missing played list is made empty first.
[[nodiscard]] bool CanRandom(int id, bool available, PlayedLists& lists, int latestRandomed, int tier);

}  // namespace freelance_draw
