#pragma once
// The bounty logic over the saved progress: every part of the game feeds
// bounty progress through here, so that a bounty whose progress reaches its
// quantity is marked completed once, its games-service achievement follows,
// and the bounties badge hears of it. Progress is stored under any key fed;
// only keys of the bounty table complete.
//
// Achievement updates made during a mission are only queued and go out from
// the post-game page; the progress itself is saved when it happens. The queue
// is part of the saved record (PrefsContainer::queuedAchievements), so steps
// of a run killed before its results page go out with the next one.

#include <string>
#include <string_view>

#include "game/core/event_delegate.h"
#include "game/data/content_dictionary.h"

class BountyHelper {
public:
    struct AchievementData {
        std::string id;            // games-service achievement id; empty for a bounty without one
        bool isIncrement = false;  // counts steps rather than being unlocked once
    };

public:  // progress
    static void AddBountyProgress(std::string_view key, int delta);
    // The kill bounty of the enemy kind, "kill_enemy_" followed by its id.
    static void AddBountyKillProgress(int killedEnemyID, int delta);
    // One achievement step, whatever the new value.
    static void SetBountyProgress(std::string_view key, int value);

public:  // achievements
    // Queued while a mission runs; otherwise a step achievement is advanced by
    // delta and an unlock achievement reported once the bounty is unlocked.
    static void TryAddOnlineAchievement(std::string_view key, int delta);
    // Sends the queue, one summed delta per key in the order first queued, and empties it.
    static void CheckQueuedAchievements();
    // Reports every boss achievement the beaten bosses reach, the earlier ones again too.
    static void CheckBossAchievements();

public:  // queries
    // The key is a row of the bounty table and its saved progress reached the row's quantity.
    [[nodiscard]] static bool IsUnlocked(std::string_view key);

public:  // the completed marker
    // Marks a table bounty completed once its progress reached the quantity,
    // unless it is already marked or its reward was claimed.
    static void SwrveUserProperties(std::string_view key);

public:  // state
    // Bounty key -> achievement, 59 keys. The ids are settings of the build,
    // read at the first send: the content is not reachable before start-up.
    static ContentDictionary<std::string, AchievementData> achievements;
    static inline EventExtensions::EventDelegate<std::string> onBountyUpdated;  // the key, after each change

    static void ResetForTesting();

    BountyHelper() = delete;

private:
    static void AssignAchievementIds();
    static inline bool areAchievementIdsAssigned = false;
};
