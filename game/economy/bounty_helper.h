#pragma once
// The bounty logic over the saved progress: every part of the game feeds
// bounty progress through here, so that a bounty whose progress reaches its
// quantity is marked completed once and the bounties badge hears of it.
// Progress is stored under any key fed; only keys of the bounty table complete.

#include <string>
#include <string_view>

#include "game/core/event_delegate.h"

class BountyHelper {
public:  // progress
    static void AddBountyProgress(std::string_view key, int delta);
    static void SetBountyProgress(std::string_view key, int value);

public:  // queries
    // The key is a row of the bounty table and its saved progress reached the row's quantity.
    [[nodiscard]] static bool IsUnlocked(std::string_view key);

public:  // the completed marker
    // Marks a table bounty completed once its progress reached the quantity,
    // unless it is already marked or its reward was claimed.
    static void SwrveUserProperties(std::string_view key);

public:                                                                         // state
    static inline EventExtensions::EventDelegate<std::string> onBountyUpdated;  // the key, after each change

    static void ResetForTesting() noexcept;

    BountyHelper() = delete;
};
