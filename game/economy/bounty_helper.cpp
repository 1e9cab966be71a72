/*
 * Feeds bounty progress into the saved record and carries it on to games-service achievements, the
 * completed marker and the update event. Each progress call stores the value, hands an achievement
 * step to TryAddOnlineAchievement and ends in ProgressChanged. While a mission runs the step is
 * added to a queue in the saved record; CheckQueuedAchievements later replays that queue through
 * the same method. The achievement table starts with empty ids and is rebuilt with the ids of the
 * build settings before the first send, so code that reads an id must call AssignAchievementIds
 * first.
 */
#include "game/economy/bounty_helper.h"

#include <optional>
#include <utility>

#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/game_status_holder.h"
#include "game/services/games_services_settings.h"
#include "game/services/google_play_manager.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
using BountyState = PrefsContainer::BountyState;
using AchievementTable = ContentDictionary<std::string, BountyHelper::AchievementData>;
using AchievementIds = decltype(GamesServicesSettings::achievementIds);

// Names for the isIncrement flag: steps are counted up by delta, an unlock is reported whole.
constexpr bool kSteps = true;
constexpr bool kUnlock = false;

// The key table, ids taken from `ids` (bounty key -> id); a key missing there has an empty id.
AchievementTable MakeAchievements(const AchievementIds& ids = {}) {
    AchievementTable table;
    // The id is looked up before the key is moved into the table; after the move the key's text
    // could no longer be searched for.
    const auto add = [&](std::string key, bool isIncrement) {
        const auto id = ids.find(key);
        table.Add(std::move(key), {id == ids.end() ? std::string() : id->second, isIncrement});
    };
    add("buy_items", kSteps);
    for (int enemy = 1; enemy <= 21; ++enemy) add("kill_enemy_" + std::to_string(enemy), kSteps);
    for (const char* const kills : {"_5", "_50"}) {
        for (const char* const organ : {"kill_brain", "kill_heart", "kill_lung", "kill_head"})
            add(std::string(organ) + kills, kSteps);
    }
    for (const char* const key :
         {"use_power_recharger", "use_stun_grenade", "use_crystal_bullet", "keep_progress"})
        add(key, kSteps);
    for (int tier = 1; tier <= 5; ++tier) add("complete_map_" + std::to_string(tier), kUnlock);
    for (const char* const key :
         {"play_row_7", "play_row_21", "upgrade_weapon", "upgrade_weapon_10", "time_bonus_15",
          "noscope_bonus_15", "accuracy_bonus_15", "time_bonus_50", "noscope_bonus_50", "accuracy_bonus_50"})
        add(key, kSteps);
    // Ten keys, beat_bosses_3 to beat_bosses_30; CheckBossAchievements builds the same names from
    // multiples of 3.
    for (int bosses = 3; bosses <= 30; bosses += 3) add("beat_bosses_" + std::to_string(bosses), kUnlock);
    return table;
}

// The marker is written before the event fires, so a listener reading the bounty's state finds it
// up to date.
void ProgressChanged(std::string_view key) {
    BountyHelper::SwrveUserProperties(key);
    BountyHelper::onBountyUpdated.Fire(std::string(key));
}
}  // namespace

ContentDictionary<std::string, BountyHelper::AchievementData> BountyHelper::achievements = MakeAchievements();

// --- progress ---

void BountyHelper::AddBountyProgress(std::string_view key, int delta) {
    PlayerData::AddBountyProgress(key, delta);
    // Must follow the stored progress: outside a mission an unlock achievement is judged by
    // IsUnlocked, which reads the value just written.
    TryAddOnlineAchievement(key, delta);
    ProgressChanged(key);
}

void BountyHelper::AddBountyKillProgress(int killedEnemyID, int delta) {
    const std::string key = "kill_enemy_" + std::to_string(killedEnemyID);
    TryAddOnlineAchievement(key, delta);
    PlayerData::AddBountyProgress(key, delta);
    ProgressChanged(key);
}

void BountyHelper::SetBountyProgress(std::string_view key, int value) {
    PlayerData::SetBountyProgress(key, value);
    // The step is 1 even when value jumps from 2 to 10 or stays the same.
    TryAddOnlineAchievement(key, 1);
    ProgressChanged(key);
}

// --- achievements ---

void BountyHelper::TryAddOnlineAchievement(std::string_view key, int delta) {
    // Any key is queued here, with or without an achievement; keys without one drop out when the
    // queue is sent. An unlock is then judged by the progress at sending time.
    if (GameStatusHolder::gameStatus == GameStatus::Ingame) {
        std::optional<PrefsContainer::TextMap<int>>& queue = PlayerData::prefs().queuedAchievements;
        if (!queue) queue.emplace();
        int& queued = (*queue)[std::string(key)];  // a new key starts at 0
        queued = SaturatingAdd(queued, delta);
        PlayerData::Save();
        return;
    }
    // Comes before Find because it may replace the whole table, which would leave an earlier
    // pointer dangling.
    AssignAchievementIds();
    const AchievementData* achievement = achievements.Find(key);
    // The three bounties without an achievement have an empty id: nothing to send.
    if (achievement == nullptr || achievement->id.empty()) return;
    if (achievement->isIncrement) {
        GooglePlayManager::IncrementAchievement(achievement->id, delta);
    } else if (IsUnlocked(key)) {
        GooglePlayManager::ReportAchievement(achievement->id);
    }
}

void BountyHelper::CheckQueuedAchievements() {
    // Taken out before the walk: a send made while a mission still runs queues
    // again, and must land in the next queue rather than in the one walked.
    const std::optional<PrefsContainer::TextMap<int>> queued =
        std::exchange(PlayerData::prefs().queuedAchievements, std::nullopt);
    if (!queued) return;
    for (const auto& [key, delta] : *queued) TryAddOnlineAchievement(key, delta);
    PlayerData::Save();
}

void BountyHelper::CheckBossAchievements() {
    const int boss = PlayerData::prefs().latestBossUnlockedID;
    PlayerData::SetBossCompleted(boss);
    // With boss 10 as the latest unlocked, 9 are beaten, so the loop reports beat_bosses_3,
    // beat_bosses_6 and beat_bosses_9. These reports bypass the mission queue.
    const int bossesBeaten = boss - 1;
    if (bossesBeaten < 3) return;
    AssignAchievementIds();
    for (int k = 1; k <= bossesBeaten / 3; ++k) {
        // A record past the last boss would name achievements that do not
        // exist; an empty id is a boss achievement this build does not have.
        const AchievementData* achievement = achievements.Find("beat_bosses_" + std::to_string(3 * k));
        if (achievement != nullptr && !achievement->id.empty())
            GooglePlayManager::ReportAchievement(achievement->id);
    }
}

void BountyHelper::AssignAchievementIds() {
    if (areAchievementIdsAssigned) return;
    achievements = MakeAchievements(GamesServicesSettings::Load().achievementIds);
    areAchievementIdsAssigned = true;
}

// --- queries and the completed marker ---

bool BountyHelper::IsUnlocked(std::string_view key) {
    const BountyItem* bounty = GameDataHolder::bounties.Find(std::string(key));
    return bounty != nullptr && PlayerData::GetBountyProgress(key) >= bounty->quantity;
}

void BountyHelper::SwrveUserProperties(std::string_view key) {
    if (!IsUnlocked(key)) return;
    const int state = PlayerData::GetBountyState(key);
    // A claimed state must survive later progress: overwriting it with the completed marker would
    // make the bounty's card claimable again.
    if (state == BountyState::kRewardClaimed || state == BountyState::kCompletedReported) return;
    PlayerData::SetBountyState(key, BountyState::kCompletedReported);
    SwrveUserAttributesManager::SendBountyClaimRate();
}

void BountyHelper::ResetForTesting() {
    achievements = MakeAchievements();
    // Cleared together with the table, so the next send loads the ids again instead of working
    // with empty ones.
    areAchievementIdsAssigned = false;
    onBountyUpdated.Clear();
}

static const StaticReset kReset{"BountyHelper", &BountyHelper::ResetForTesting};
