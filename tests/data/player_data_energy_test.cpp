// The facade's energy and usable items: the limit and the refill timer it
// drives, the spending statistics, the bought-items counter and the delayed
// boost report; and the three statistics read back when the record is applied.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/nrbf.h"
#include "game/core/global_helper.h"
#include "game/core/saturating_add.h"
#include "game/data/distributed_prefs.h"
#include "game/data/player_data.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::CappedBoolQueue;
using engine::Int32Dictionary;
using Swrve = SwrveUserAttributesManager;

// Drives energy, items and statistics through the static PlayerData facade and checks the session
// values, the stored preferences and the running routines that result. Energy changes start or
// stop the refill timer of EnergyManager, spending also feeds per-map dictionaries and Swrve
// totals, and item changes start a delayed report. Because this state is static, a test that loops
// over cases sets or clears what its expectations start from before it acts. Restart tests clear
// the session and let PlayerPrefsController::LoadGameData bring the stored values back.
class PlayerDataEnergyTest : public energy_testing::EnergyTest {
protected:
    // The presence of the key is the sign of a running refill; the stored time itself is not
    // compared.
    [[nodiscard]] static bool RefillStartStored() {
        return engine::Prefs::HasKey(EnergyManager::refillStartTimePrefs);
    }
    // A key that was not written and a text that cannot be read both come back as an empty
    // dictionary, so a case can expect "nothing stored" as an empty value.
    [[nodiscard]] static Int32Dictionary Stored(std::string_view key) {
        return GlobalHelper::StrToObject<Int32Dictionary>(DistributedPrefs::GetString(key))
            .value_or(Int32Dictionary{});
    }
    // The session's mission results as they would be stored: the items and the cap.
    [[nodiscard]] static CappedBoolQueue StoredResults() {
        // The cap is compared along with the items, because an empty queue with the wrong cap
        // would otherwise look right.
        return {PlayerData::lastMissionsSuccessRate.ToArray(), PlayerData::lastMissionsSuccessRate.Size()};
    }
};

// The maximum is 10. The sum is clamped at both ends: 8 + 5 = 13 becomes 10 and 3 - 5 = -2 becomes
// 0. The timer must run for results below 10 and stand still at 10, whichever direction the change
// came from.
TEST_F(PlayerDataEnergyTest, EnergyIsClampedAndRunsTheRefillTimerExactlyBelowTheMaximum) {
    struct Case {
        const char* name;
        int start;
        int added;
        int energy;
        bool timerRuns;
    };
    const Case cases[] = {{"8 plus 5 stops at the maximum", 8, 5, 10, false},
                          {"3 minus 5 stops at 0", 3, -5, 0, true},
                          {"9 plus 1 reaches the maximum", 9, 1, 10, false},
                          {"10 minus 1 starts the timer", 10, -1, 9, true},
                          {"nothing added below the maximum", 4, 0, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::SetEnergy(c.start);  // the timer as the start value leaves it
        int changes = 0;
        // Added after SetEnergy, so the counter sees just the call under test.
        PlayerData::onEnergyChanged.Add(*this, [&changes] { ++changes; });
        // Cleared here so that the request checked below comes from AddEnergy and not from setting
        // the start value.
        PlayerPrefsController::lateSave = false;

        PlayerData::AddEnergy(c.added);
        EXPECT_EQ(PlayerData::energy(), c.energy);
        // One notification per call, even when the sum was clamped or nothing was added.
        EXPECT_EQ(changes, 1);
        // The flag, the stored start time and the routine are three records of the same state and
        // have to agree.
        EXPECT_EQ(EnergyManager::energyTimerActive, c.timerRuns);
        EXPECT_EQ(RefillStartStored(), c.timerRuns);
        EXPECT_EQ(engine.routines().IsRunning(EnergyManager::Instance->energyTimerC), c.timerRuns);
        EXPECT_TRUE(PlayerPrefsController::lateSave) << "a save was requested";
        // The handler holds a reference to the local counter, which ends with this pass of the
        // loop. Left registered, it would write to a dead variable on the next change.
        PlayerData::onEnergyChanged.Remove(*this);
    }
}

// Energy starts at 10, so spending 4 or -4 leaves 6. With unlimited energy it stays 10, but the 4
// is still counted. The daily hunt ignores the map number passed in and books on latestTier. The
// freelance modes book the amount on the map in both dictionaries and in the freelance total as
// well.
TEST_F(PlayerDataEnergyTest, SpendingCountsTheStatisticsAndSpendsUnlessEnergyIsUnlimited) {
    struct Case {
        const char* name;
        bool unlimited;
        int amount;
        int mapNo;
        MissionModes mode;
        int energy;
        Int32Dictionary spent;
        Int32Dictionary freelance;
        int freelanceTotal;
    };
    // In {{{2, 4}}} the outer braces are the dictionary, the next its list of entries, and the
    // inner pair the map number and the amount.
    const Case cases[] = {
        {"a mission spends", false, 4, 2, MissionModes::Mission, 6, {{{2, 4}}}, {}, 0},
        {"a negative amount spends its absolute value",
         false,
         -4,
         2,
         MissionModes::Boss,
         6,
         {{{2, 4}}},
         {},
         0},
        {"unlimited energy still counts", true, 4, 2, MissionModes::Mission, 10, {{{2, 4}}}, {}, 0},
        {"the daily hunt counts on the latest tier",
         false,
         4,
         2,
         MissionModes::DailyHunting,
         6,
         {{{4, 4}}},
         {},
         0},
        {"a freelance prey counts twice",
         false,
         3,
         5,
         MissionModes::FreelancePrey,
         7,
         {{{5, 3}}},
         {{{5, 3}}},
         3},
        {"a freelance hunter counts twice",
         false,
         3,
         1,
         MissionModes::FreelanceHunter,
         7,
         {{{1, 3}}},
         {{{1, 3}}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The totals are expected to equal the amount of one case, so nothing from the case before
        // may remain.
        engine::Prefs::ResetForTesting();
        // The dictionaries live in the session, so clearing the preferences does not empty them.
        PlayerData::energySpentOnMap = {};
        PlayerData::energySpentOnFreelanceMap = {};
        // Differs from the map number 2 of the daily hunt case, which makes it visible which of
        // the two was used.
        PlayerData::prefs().latestTier = 4;
        PlayerData::prefs().unlimitedEnergy = c.unlimited;
        StoreEnergy(10);

        PlayerData::SpentEnergy(c.amount, c.mapNo, c.mode);
        EXPECT_EQ(PlayerData::energy(), c.energy);
        EXPECT_EQ(Swrve::totalEnergySpent(), std::abs(c.amount));
        EXPECT_EQ(Swrve::totalEnergySpentOnFreelance(), c.freelanceTotal);
        EXPECT_EQ(PlayerData::energySpentOnMap, c.spent);
        EXPECT_EQ(PlayerData::energySpentOnFreelanceMap, c.freelance);
        // SpentEnergy has to write the dictionaries out itself; no save is called here.
        EXPECT_EQ(Stored(PlayerData::kEnergySpentOnMapsKey), c.spent);
        EXPECT_EQ(Stored(PlayerData::kEnergySpentOnFreelanceMapsKey), c.freelance);
    }
}

// Map 2 is used before and after map 3. Its amounts add up to 4 + 2 = 6 in the entry it already
// has, so the order stays 2, 3. Only the prey mission counts as freelance, which leaves the single
// entry 3 with 1.
TEST_F(PlayerDataEnergyTest, TheSpendingStatisticsSurviveARestartInTheOrderFirstSpent) {
    PlayerData::SpentEnergy(4, 2, MissionModes::Mission);
    PlayerData::SpentEnergy(1, 3, MissionModes::FreelancePrey);
    PlayerData::SpentEnergy(2, 2, MissionModes::Boss);
    PlayerData::SaveLastMissionResult(true);
    PlayerData::SaveLastMissionResult(false);
    const Int32Dictionary spent{{{2, 6}, {3, 1}}};
    ASSERT_EQ(PlayerData::energySpentOnMap, spent);

    // Clears the session values but leaves the preferences, so what is checked below must come
    // from the load.
    PlayerData::ResetForTesting();  // a new process
    PlayerPrefsController::LoadGameData();
    EXPECT_EQ(PlayerData::energySpentOnMap, spent);
    EXPECT_EQ(PlayerData::energySpentOnFreelanceMap, (Int32Dictionary{{{3, 1}}}));
    EXPECT_EQ(StoredResults(), (CappedBoolQueue{{true, false}, 10}));
}

// Covers text that cannot be decoded, an absent key and a valid stream that holds the wrong type.
// The results queue falls back to no items with a cap of 10.
TEST_F(PlayerDataEnergyTest, LoadGameDataReadsAMalformedOrAbsentStatisticAsEmpty) {
    const std::string spent = GlobalHelper::ObjectToStr(Int32Dictionary{{{2, 5}}});
    const std::string results = GlobalHelper::ObjectToStr(CappedBoolQueue{{true}, 10});
    // Base64 of bytes that are no MS-NRBF stream, and a text that is not Base64 at all.
    const std::string notNrbf = "AAECAwQFBgc=";
    const std::string notBase64 = "%%% not base64 %%%";
    struct Case {
        // The pointers refer to the strings above, and nullptr means that the key is not written.
        // The same text can therefore serve as a good value for one key and as a wrong type for
        // another.
        const char* name;
        const std::string* maps;
        const std::string* freelance;
        const std::string* lastResults;
        Int32Dictionary expectedMaps;
        CappedBoolQueue expectedResults;
    };
    const Case cases[] = {
        {"all three stored", &spent, &spent, &results, {{{2, 5}}}, {{true}, 10}},
        {"none stored", nullptr, nullptr, nullptr, {}, {{}, 10}},
        {"maps not MS-NRBF", &notNrbf, &spent, &results, {}, {{true}, 10}},
        {"results not Base64", &spent, &notBase64, &notBase64, {{{2, 5}}}, {{}, 10}},
        {"results hold a map", &spent, &results, &spent, {{{2, 5}}}, {{}, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::ResetForTesting();
        if (c.maps) DistributedPrefs::SetString(PlayerData::kEnergySpentOnMapsKey, *c.maps);
        if (c.freelance)
            DistributedPrefs::SetString(PlayerData::kEnergySpentOnFreelanceMapsKey, *c.freelance);
        if (c.lastResults)
            DistributedPrefs::SetString(PlayerData::kLastMissionsSuccessRateKey, *c.lastResults);
        // Values that no case expects: an entry 9 and a queue with a cap of 3. A load that merely
        // left the old values alone would fail the checks.
        PlayerData::energySpentOnMap = {{{9, 9}}};
        PlayerData::lastMissionsSuccessRate = LimitedConcurrentQueue<bool>(3, {false});

        ASSERT_NO_THROW(PlayerPrefsController::LoadGameData());
        EXPECT_EQ(PlayerData::energySpentOnMap, c.expectedMaps);
        EXPECT_EQ(StoredResults(), c.expectedResults);
        // The load goes on after a bad statistic: the gun is still restored.
        EXPECT_EQ(PlayerData::prefs().equippedGunID, 16);
    }
}

// The item at index 1 goes from 2 to 7 either way. The counter rises by one for the purchase and
// not by the five pieces in it.
TEST_F(PlayerDataEnergyTest, AddToItemCountsOnlyBoughtItems) {
    struct Case {
        const char* name;
        bool gifted;
        int bought;
    };
    const Case cases[] = {{"bought", false, 1}, {"gifted", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::ResetForTesting();
        PlayerData::prefs().usableItems = {1, 2, 3};
        PlayerPrefsController::lateSave = false;
        PlayerData::AddToItem(1, 5, c.gifted);
        EXPECT_EQ(PlayerData::prefs().usableItems, (std::vector<int>{1, 7, 3}));
        EXPECT_EQ(Swrve::totalBoostsBought(), c.bought);
        EXPECT_TRUE(PlayerPrefsController::lateSave);
    }
}

// Every item change restarts a wait of 3 seconds. Changes come 0.6 seconds apart, so a new one
// arrives before the wait is over and only the last report gets through.
TEST_F(PlayerDataEnergyTest, ABurstOfItemChangesReachesTheBoostReportOnce) {
    std::vector<engine::Routine> reports;
    for (int change = 0; change < 5; ++change) {
        // The remainder spreads the five changes over items 0, 1, 2, 0 and 1, so the wait is
        // shared between items and not kept for each one.
        PlayerData::AddToItem(change % 3, 1, false);
        // userSendC is replaced at the next change, so the handle is kept here to look at the
        // stopped routines later.
        reports.push_back(PlayerData::userSendC);
        engine.RunFrames(12, 0.05f);  // 0.6 s between changes
    }
    // The purchase counter does not wait for the report: it already stands at 5.
    EXPECT_EQ(Swrve::totalBoostsBought(), 5);
    // 3 s after the last change its report has been sent; every earlier one
    // was stopped before its wait ended and never runs on.
    engine.RunFrames(47, 0.05f);  // 0.6 + 2.35 s after the last change
    // At 0.6 + 2.35 = 2.95 seconds the wait is not yet over; the two further frames bring it to
    // 3.05. The margin of one frame on either side keeps the sum of float steps from deciding the
    // result.
    EXPECT_FALSE(reports.back().IsDone());
    engine.RunFrames(2, 0.05f);
    EXPECT_TRUE(reports.back().IsDone());
    // Ten more seconds, enough for a leftover wait of 3 seconds to end and show itself.
    engine.RunFrames(200, 0.05f);
    // Leaves out the last report, the one that was sent. Adding 1 to i, instead of subtracting 1
    // from the unsigned size, avoids wrapping round on an empty list.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        SCOPED_TRACE(i);
        // A stopped routine is not done, as it did not reach its end, and it is not running
        // either.
        EXPECT_FALSE(reports[i].IsDone());
        EXPECT_FALSE(engine.routines().IsRunning(reports[i]));
    }
}

// Stored values at the int bounds: a plain + wrapped them round (energy at the
// maximum plus one became the minimum, then was clamped to nothing).
TEST(PlayerDataSaturation, AddsAtTheIntBoundsStayAtTheBound) {
    struct Case {
        const char* name;
        int value;
        int amount;
        int sum;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The last case must not saturate: the two bounds add up to -1, which fits in an int.
    const Case cases[] = {
        {"plain", 5, -7, -2},
        {"past the top", kMax, 1, kMax},
        {"past the bottom", kMin, -1, kMin},
        {"the extremes cancel", kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum);
    }
    // The absolute value of the minimum is one more than the maximum int, so it is held at the
    // maximum.
    EXPECT_EQ(SaturatingAbs(kMin), kMax);
    EXPECT_EQ(SaturatingAbs(-3), 3);
}

// Brings a value to its limit through the public calls and adds to it once more. The cases run in
// this order with no reset between them, so each act sets up the counter it reads.
TEST_F(PlayerDataEnergyTest, StoredCountersAtTheTopStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<int()> read;
        int expected;
    };
    // Energy, spending and boss progress stop at limits of their own, not at the int bound.
    // Spending the minimum int has its absolute value held at the maximum, which takes the energy
    // to 0.
    const Case cases[] = {
        {"energy plus the most", [] { PlayerData::AddEnergy(kMax); }, [] { return PlayerData::energy(); },
         kMaximum},
        {"energy spent of the minimum int", [] { PlayerData::SpentEnergy(kMin, 1, MissionModes::Mission); },
         [] { return PlayerData::energy(); }, 0},
        {"the energy statistic",
         [] {
             Swrve::SetTotalEnergySpent(kMax);
             PlayerData::SpentEnergy(1, 1, MissionModes::Mission);
         },
         [] { return Swrve::totalEnergySpent(); }, kMax},
        {"the energy spent on a map",
         [] {
             PlayerData::SpentEnergy(kMax, 2, MissionModes::Mission);
             PlayerData::SpentEnergy(1, 2, MissionModes::Mission);
         },
         [] { return PlayerData::energySpentOnMap.entries.front().second; }, kMax},
        {"an item count",
         [] {
             PlayerData::SetItem(0, kMax);
             // Passed as gifted, so that the item count is tested without touching the counter of
             // bought boosts, which has its own case below.
             PlayerData::AddToItem(0, 1, true);
         },
         [] { return PlayerData::GetItem(0); }, kMax},
        {"an item count through the bar",
         [] {
             PlayerData::SetItem(1, kMax);
             PlayerData::AddToItemWithBar(1, 5, true);
         },
         [] { return PlayerData::GetItem(1); }, kMax},
        {"every item count",
         [] {
             PlayerData::SetItem(2, kMax);
             PlayerData::AddToAllItemsWithBar(5);
         },
         [] { return PlayerData::GetItem(2); }, kMax},
        {"boosts bought",
         [] {
             Swrve::SetTotalBoostsBought(kMax);
             PlayerData::AddToItem(0, 1, false);
         },
         [] { return Swrve::totalBoostsBought(); }, kMax},
        {"bounty progress",
         [] {
             PlayerData::SetBountyProgress("Bounty1", kMax);
             PlayerData::AddBountyProgress("Bounty1", 1);
         },
         [] { return PlayerData::GetBountyProgress("Bounty1"); }, kMax},
        {"boss progress", [] { PlayerData::prefs().AddBossProgress(kMax); },
         [] { return PlayerData::prefs().latestBossUnlockedID; }, PrefsContainer::kLastBoss},
    };
    // act runs before read, and read fetches the value anew, so the result is what the facade
    // reports after the change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(c.read(), c.expected);
    }
}

}  // namespace
