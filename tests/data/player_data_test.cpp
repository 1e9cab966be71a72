// The player-data facade: tier, mission and boss progress, currencies, guns
// and bounties, checked against values worked out by hand.

#include "game/data/player_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/data/distributed_prefs.h"
#include "game/data/stored_date.h"
#include "game/services/leaderboards.h"
#include "tests/data/prefs_test_support.h"

namespace {

using engine::Prefs;
using State = PrefsContainer::BountyState;

// Drives the static player-data facade and compares the results with the record beneath it, the
// leaderboard slots and the stored preferences. Each test starts from a freshly loaded record with
// the player in the menu, puts the record into a chosen state, calls the facade, then reads back
// both the value and its side effects. The facade, tables and boards are static, so a test must
// set or clear what it depends on before it acts.
class PlayerDataTest : public prefs_testing::SavedStateTest {
protected:
    PlayerDataTest() {
        Leaderboards::ResetForTesting();
        PlayerInMenu();
        LoadFresh();
    }
    // The boards are static and outlive the fixture, so they are reset on the way out as well as
    // on the way in.
    ~PlayerDataTest() override { Leaderboards::ResetForTesting(); }
    // The live record, not a copy. Writing through it sets a starting state without the clamps and
    // side effects of the facade's setters.
    static PrefsContainer& record() { return PlayerData::prefs(); }
};

TEST_F(PlayerDataTest, TheLastActivityIsTheRecordsTimestampInLocalTime) {
    using engine::DateTime;
    using engine::DateTimeKind;
    struct Case {
        const char* name;
        std::int64_t timestamp;
        int localOffsetMinutes;
        DateTime local;
    };
    // The second timestamp is midnight UTC on 14 March 2026; 300 minutes west of that is 19:00 on
    // the 13th, so the date must change along with the hour.
    const Case cases[] = {
        {"the epoch two hours east", 0, 120, DateTime(1970, 1, 1, 2, 0, 0, DateTimeKind::Local)},
        {"a morning five hours west, the day before", 1773446400, -300,
         DateTime(2026, 3, 13, 19, 0, 0, DateTimeKind::Local)},
        {"at the meridian", 1773478800, 0, DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WallClock::SetLocalOffsetMinutes(c.localOffsetMinutes);
        record().timestamp = c.timestamp;
        const DateTime last = Global::GetLastActivity();
        EXPECT_EQ(last, c.local) << last.ToString();
        // Checked separately, so the test doesn't depend on whether comparing two dates also
        // compares their kinds.
        EXPECT_EQ(last.Kind(), DateTimeKind::Local);
    }
    // The offset set in the loop is static too, and would shift local times in later tests.
    engine::WallClock::UseSystemLocalOffset();
}

TEST_F(PlayerDataTest, LatestTierIsClampedOnlyRaisedAndUnlocksTheFirstMissionOfTheNewTier) {
    record().latestTier = 2;
    record().latestMissionsUnlocked = {30, 5, 0, 0, 0};
    // Tier 9 is cut to 5, whose count sits at index 4. Its first mission gets the global id 4 * 30
    // + 1 = 121.
    PlayerData::SetLatestTier(9);
    EXPECT_EQ(record().latestTier, 5);
    EXPECT_EQ(record().latestMissionsUnlocked[4], 1);
    EXPECT_EQ(record().latestMissionUnlockedID, 4 * 30 + 1);

    record().latestTier = 3;
    PlayerData::SetLatestTier(1);
    EXPECT_EQ(record().latestTier, 3);
}

TEST_F(PlayerDataTest, MirroredCountersReportTheirNewTotalToTheirOwnSlot) {
    struct Case {
        const char* name;
        void (*set)(int);
        // A pointer to member, so that one loop can read a different counter of the record for
        // each row.
        int PrefsContainer::*member;
        int slot;
    };
    const Case cases[] = {
        {"head shots", &PlayerData::SetHeadShotsCount, &PrefsContainer::headShotsCount, 0},
        {"heart shots", &PlayerData::SetHeartShotsCount, &PrefsContainer::heartShotsCount, 1},
        {"lung shots", &PlayerData::SetLungShotsCount, &PrefsContainer::lungShotsCount, 2},
        {"brain shots", &PlayerData::SetBrainShotsCount, &PrefsContainer::brainShotsCount, 3},
        {"hunters", &PlayerData::SetTotalHunterKilled, &PrefsContainer::totalHunterKilled, 4},
        {"prey", &PlayerData::SetTotalPreyKilled, &PrefsContainer::totalPreyKilled, 5},
        {"zombies", &PlayerData::SetTotalZombieKilled, &PrefsContainer::totalZombieKilled, 6},
        {"QTE won", &PlayerData::SetTotalQteWon, &PrefsContainer::totalQteWon, 7},
        {"time bonuses", &PlayerData::SetTimeBonusesGained, &PrefsContainer::timeBonusesGained, 9},
        {"accuracy bonuses", &PlayerData::SetAccuracyBonusesGained, &PrefsContainer::accuracyBonusesGained,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the dirty flag and value left by the previous row, which the check over the slots
        // below would otherwise count as a stray report.
        Leaderboards::ResetForTesting();
        c.set(17);
        EXPECT_EQ(record().*c.member, 17);
        // Goes through every slot, not just the expected one, so a setter that also reports to
        // another board fails.
        for (int slot = 0; slot < Leaderboards::kSlots; ++slot) {
            const auto& board = Leaderboards::leaderboards[static_cast<std::size_t>(slot)];
            EXPECT_EQ(board.isDirty, slot == c.slot) << "slot " << slot;
            EXPECT_EQ(board.Value, slot == c.slot ? 17 : 0) << "slot " << slot;
        }
    }
}

TEST_F(PlayerDataTest, AccuracyIsZeroWithoutShots) {
    record().totalShots = 0;
    record().shotsInTarget = 0;
    EXPECT_EQ(PlayerData::accuracy(), 0.0f);
    // 3 / 4 must give 0.75; a division in whole numbers would give 0.
    record().totalShots = 4;
    record().shotsInTarget = 3;
    EXPECT_FLOAT_EQ(PlayerData::accuracy(), 0.75f);
}

TEST_F(PlayerDataTest, MissionUnlocksNeverGoBackAndRaiseTheGlobalMission) {
    struct Case {
        const char* name;
        int entry;
        int globalBefore;
        int expectedEntry;
        int expectedGlobal;
    };
    // Every row makes the same call, mission 4 at tier index 2, which is global id 2 * 30 + 4 =
    // 64. In the first row the entry already stands at 6, so the call is dropped whole and the
    // global id stays at 10 although 64 is higher. In the last row the entry rises while the
    // global id keeps its 90.
    const Case cases[] = {
        {"a lower value is ignored", 6, 10, 6, 10},
        {"a higher value is stored and raises the global id", 3, 10, 4, 64},
        {"the global id is never lowered", 3, 90, 4, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().latestMissionsUnlocked = {0, 0, c.entry, 0, 0};
        record().latestMissionUnlockedID = c.globalBefore;
        PlayerData::SetLastMissionsUnlocked(2, 4);
        EXPECT_EQ(record().latestMissionsUnlocked[2], c.expectedEntry);
        EXPECT_EQ(record().latestMissionUnlockedID, c.expectedGlobal);
    }
}

TEST_F(PlayerDataTest, TheGlobalMissionIsThatOfTheLastTierWithAnUnlock) {
    record().latestMissionsUnlocked = {30, 12, 0, 0, 0};
    // The last entry above zero is 12 at index 1, giving 1 * 30 + 12 = 42.
    EXPECT_EQ(PlayerData::GetLastMissionsUnlockedGlobal(), 42);
    record().latestMissionsUnlocked = {0, 0, 0, 0, 0};
    EXPECT_EQ(PlayerData::GetLastMissionsUnlockedGlobal(), -1);
    // Index 5 is one past the five entries and must read as 0 instead of reaching outside the
    // list.
    EXPECT_EQ(PlayerData::GetLastMissionsUnlocked(5), 0);
}

TEST_F(PlayerDataTest, BossProgressStaysInRangeAndLiftsTheTier) {
    struct Case {
        const char* name;
        int boss;
        int tier;
        int expectedBoss;
        int expectedTier;
    };
    // Each row adds one boss. From 31 the sum would be 32, which is held at 31, yet the tier is
    // still brought up to 5. Boss 2 belongs to a tier below 3, so the third row shows that the
    // tier is only ever raised.
    const Case cases[] = {
        {"boss 6 to 7 enters tier 2", 6, 1, 7, 2},
        {"the last boss stays and the tier becomes 5", 31, 4, 31, 5},
        {"the tier never drops", 1, 3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().latestBossUnlockedID = c.boss;
        record().latestTier = c.tier;
        PlayerData::AddLastBossUnlocked(1);
        EXPECT_EQ(record().latestBossUnlockedID, c.expectedBoss);
        EXPECT_EQ(record().latestTier, c.expectedTier);
    }
}

TEST_F(PlayerDataTest, TheBossMirrorIsFlushedOnlyWhenItChanges) {
    record().latestBossUnlockedID = 7;
    // Only the difference is checked, since setting up the fixture may already have flushed.
    const int flushesBefore = Prefs::SaveCount();
    EXPECT_EQ(PlayerData::GetLastBossUnlocked(), 7);
    // The getter itself writes the "bossCompleted" mirror. This second read finds it already at 7
    // and must not flush again, or every read would cost a write.
    EXPECT_EQ(PlayerData::GetLastBossUnlocked(), 7);
    EXPECT_EQ(Prefs::GetInt("bossCompleted"), 7);
    EXPECT_EQ(Prefs::SaveCount(), flushesBefore + 1);
}

TEST_F(PlayerDataTest, GoldGainedGrowsEvenWhenTheBalanceDoesNotAndSumsSaturate) {
    record().gold = 50;
    record().totalGoldGained = 0;
    // With the last argument false the balance stays at 50, but the 100 still counts towards the
    // total gained.
    PlayerData::AddGold(100, false, false);
    EXPECT_EQ(PlayerData::gold(), 50);
    EXPECT_EQ(PlayerData::totalGoldGained(), 100);

    // The amount to spend is passed as a negative number: 50 + (-30) = 20. Spending leaves the
    // total gained alone.
    PlayerData::SpendGold(-30, false, true);
    EXPECT_EQ(record().gold, 20);
    EXPECT_EQ(record().totalGoldGained, 100);

    constexpr int kMax = std::numeric_limits<int>::max();
    // One below the maximum, so adding 10 would overflow a plain int, which is undefined in C++.
    // The sum must stop at the maximum.
    record().gold = kMax - 1;
    record().diamonds = kMax - 1;
    PlayerData::AddGold(10, false, true);
    PlayerData::AddDiamonds(10, false, true);
    EXPECT_EQ(record().gold, kMax);
    EXPECT_EQ(record().diamonds, kMax);
}

TEST_F(PlayerDataTest, BountyEntriesAreMadeOnFirstChange) {
    // A key without an entry reads as progress 0 and state -1, the same as an entry that has only
    // had progress added.
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_10"), 0);
    EXPECT_EQ(PlayerData::GetBountyState("kill_10"), -1);
    PlayerData::AddBountyProgress("kill_10", 3);
    PlayerData::AddBountyProgress("kill_10", 2);
    EXPECT_EQ(PlayerData::GetBountyProgress("kill_10"), 5);
    EXPECT_EQ(PlayerData::GetBountyState("kill_10"), -1);

    PlayerData::SetBountyState("fresh", State::kCompletedReported);
    EXPECT_EQ(PlayerData::GetBountyProgress("fresh"), 0);
    EXPECT_EQ(PlayerData::GetBountyState("fresh"), State::kCompletedReported);
    // The entry exists by now, so setting its progress must leave its state as it was.
    PlayerData::SetBountyProgress("fresh", 9);
    EXPECT_EQ(PlayerData::GetBountyState("fresh"), State::kCompletedReported);
}

TEST_F(PlayerDataTest, OwningAGunAdvancesTheUpgradeBounties) {
    // Progress starts above the first level set below: 3 must not pull it down from 5, while 15
    // lifts it to 15. It follows the highest level and is not a sum.
    PlayerData::SetBountyProgress("upgrade_weapon", 5);
    PlayerData::SetOwnedGun(2, 3);
    EXPECT_EQ(record().ownedGuns[2], 3);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 5);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon_10"), 0);

    PlayerData::SetOwnedGun(4, 15);
    EXPECT_EQ(record().ownedGuns[4], 15);
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon"), 15);
    // The gun at 15 adds one to this bounty; the gun at 3 added nothing.
    EXPECT_EQ(PlayerData::GetBountyProgress("upgrade_weapon_10"), 1);
}

TEST_F(PlayerDataTest, TheImportListHoldsEachGroupOnceAndIsEmptiedByGunNumber) {
    // Emptied first, because the comparison below is with the exact list.
    record().importedGunList.clear();
    PlayerData::SetGunImportComplete(3);
    PlayerData::SetGunImportComplete(3);
    EXPECT_EQ(record().importedGunList, std::vector<int>{3});
    PlayerData::RemoveGunImportComplete(3);  // gun number 3 is group 2: absent
    EXPECT_TRUE(PlayerData::IsImported(3));
    // Gun numbers count from 1 and groups from 0, so number 4 removes group 3.
    PlayerData::RemoveGunImportComplete(4);
    EXPECT_FALSE(PlayerData::IsImported(3));
}

TEST_F(PlayerDataTest, TheEquippedGroupComesFromTheGunTable) {
    Gun gun;
    // Id 31 has gunID 3, which is group 2, the value expected when this gun is equipped.
    gun.id = 2 * 15 + 1;
    gun.gunID = 3;
    GameDataHolder::guns.Add(gun.id, gun);
    // An id below the table's count that is not in it must not be looked up.
    for (const auto& [id, expected] : {std::pair{31, 2}, std::pair{1, -1}, std::pair{400, -1}}) {
        SCOPED_TRACE(id);
        record().equippedGunID = id;
        EXPECT_EQ(PlayerData::equippedGunGroup(), expected);
    }
}

TEST_F(PlayerDataTest, ClaimRateIsTheClaimedShareOfCompletedBountiesAndZeroWithoutAny) {
    // The rate runs over the whole table, so only the five rows added here may be in it.
    GameDataHolder::bounties.Clear();
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        BountyItem item;
        item.quantity = 5;
        GameDataHolder::bounties.Add(key, item);
    }
    // Nothing is completed yet, so the share would be 0 / 0; it must come out as zero.
    EXPECT_EQ(PlayerData::GetBountyClaimRate(), 0.0f);

    for (const char* key : {"a", "b", "c", "d"}) PlayerData::SetBountyProgress(key, 5);
    // One short of the quantity of 5, so "e" isn't completed although it is marked as claimed
    // below. Claimed and completed are "a", "b" and "c", out of four completed: 3 / 4 = 0.75.
    // Counting the claim on "e" would give 1.
    PlayerData::SetBountyProgress("e", 4);
    for (const char* key : {"a", "b", "c", "e"}) PlayerData::SetBountyState(key, State::kRewardClaimed);
    EXPECT_FLOAT_EQ(PlayerData::GetBountyClaimRate(), 0.75f);
}

TEST_F(PlayerDataTest, TheStoredMissionResultsAreTheNewestTen) {
    std::vector<bool> expected;
    for (int mission = 0; mission < 11; ++mission) {
        const bool success = mission % 3 != 0;  // the oldest, mission 0, is a loss
        PlayerData::SaveLastMissionResult(success);
        // Eleven results go in and ten are kept, so mission 0 must fall out. The expected list is
        // in the order of saving, oldest first.
        if (mission > 0) expected.push_back(success);
    }
    // Read back from the stored text, not from the queue in memory, so this covers the saving as
    // well.
    const auto stored = GlobalHelper::StrToObject<engine::CappedBoolQueue>(
        DistributedPrefs::GetString(PlayerData::kLastMissionsSuccessRateKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->items, expected);
    EXPECT_EQ(stored->size, 10);
}

TEST_F(PlayerDataTest, AResultAddedToResultsReadBackBeyondTheirCapKeepsTheNewest) {
    // Five results under a cap of 3. Adding one must trim down to the cap, not just drop a single
    // item: the newest three are true, true and the new false.
    PlayerData::lastMissionsSuccessRate = LimitedConcurrentQueue<bool>(3, {false, true, true, true, true});
    PlayerData::SaveLastMissionResult(false);
    const auto stored = GlobalHelper::StrToObject<engine::CappedBoolQueue>(
        DistributedPrefs::GetString(PlayerData::kLastMissionsSuccessRateKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->items, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(stored->size, 3);
}

TEST_F(PlayerDataTest, ChoosingTheDailyHuntStampsADateThatReadsBack) {
    // Cleared so that the date found below can only come from the call.
    record().lastDailyHuntDate.reset();
    PlayerData::SetCurrentDailyHuntingMission(12);
    EXPECT_EQ(PlayerData::GetCurrentDailyHuntingMission(), 12);
    ASSERT_TRUE(record().lastDailyHuntDate.has_value());
    // The date depends on the clock, so the test asks only that the stored text can be parsed
    // again.
    EXPECT_TRUE(StoredDate::Parse(*record().lastDailyHuntDate).has_value()) << *record().lastDailyHuntDate;
}

}  // namespace
