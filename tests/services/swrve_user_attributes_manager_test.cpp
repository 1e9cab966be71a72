// The analytics counters in the stored settings: their keys (one exception),
// 32-bit values read and written at each use, the rates derived from them,
// the values read from the player's record, the post-game attribute map by
// mission mode, the shop visits, and the flush on pause and quit only.

#include "game/services/swrve_user_attributes_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/player/items_activate_helper.h"
#include "game/services/facebook_event.h"
#include "game/services/swrve_events_controller.h"
#include "tests/data/prefs_test_support.h"

namespace {

using Attributes = SwrveUserAttributesManager;
using Counter = SwrveUserAttributesManager::Counter;

// Writes counters and player data into a fresh saved state, then compares the attributes derived
// from them with values worked out by hand. Counters go straight to the stored settings and are
// read back at each use, so a test can change a stored value behind a counter and see the change.
// The rates divide one counter, or a field of the player's record, by another count, and the
// post-game map turns such values into texts chosen by mission mode. Tests that ask for the
// strongest gun or the post-game map load the gun table first. The flush test at the end stands
// outside this fixture, since it runs two engines of its own and resets the saved state itself.
class SwrveUserAttributesTest : public prefs_testing::SavedStateTest {
protected:
    SwrveUserAttributesTest() { LoadFresh(); }

    // Sets just the counters listed. Others keep what an earlier step stored, so a table-driven
    // test has to set both sides of a rate in each case.
    static void Counts(std::initializer_list<std::pair<Counter, int>> values) {
        for (const auto& [counter, value] : values) Attributes::Set(counter, value);
    }
};

TEST_F(SwrveUserAttributesTest, AFreshInstallationReadsZeroEverywhere) {
    // Level 0 stands for a gun that is not owned. Clearing each group is what makes the strongest
    // gun's number -1 below.
    for (int group = 0; group < Constants::gunCount; ++group) PlayerData::SetOwnedGun(group, 0);
    for (const StoredCounter& counter : Attributes::kCounters) EXPECT_EQ(counter.Get(), 0) << counter.name;
    for (const StoredCounter& counter : SwrveEventsController::kCounters)
        EXPECT_EQ(counter.Get(), 0) << counter.name;
    EXPECT_EQ(FacebookEvent::shopEntry(), 0);
    // From here to the reloads, each rate has a zero denominator on a fresh store. It must read 0,
    // not the result of dividing by zero.
    EXPECT_EQ(Attributes::overralAccuracy(), 0.0f);
    EXPECT_EQ(Attributes::QTESuccessRate(), 0.0f);
    EXPECT_EQ(Attributes::globalSuccessRate(), 0);
    EXPECT_EQ(Attributes::manualReloads(), 0);
    EXPECT_EQ(Attributes::last10MissionsSuccessRate(), 0) << "no result queued";
    EXPECT_EQ(Attributes::highestDmgGunID(), -1) << "no gun owned";
    EXPECT_EQ(Attributes::playerTimeInGame(), "0");
}

// Each counter is stored under "SWRVE" + its name, and read from exactly the
// key it is written to; the won-QTE count keeps the key saved records hold.
TEST_F(SwrveUserAttributesTest, EveryCounterReadsTheKeyItWrites) {
    // The table sizes are fixed here, so adding or removing a counter fails the test until its
    // number is changed too.
    ASSERT_EQ(Attributes::kCounters.size(), 45u);
    ASSERT_EQ(SwrveEventsController::kCounters.size(), 8u);
    std::vector<StoredCounter> all(Attributes::kCounters.begin(), Attributes::kCounters.end());
    all.insert(all.end(), SwrveEventsController::kCounters.begin(), SwrveEventsController::kCounters.end());
    int value = 1;
    for (const StoredCounter& counter : all) {
        SCOPED_TRACE(std::string(counter.name));
        // The key is what saved records are found by: changing one makes its counter read 0 on an
        // existing installation. That is why the one key that does not match its counter's name is
        // spelled out.
        const std::string expectedKey =
            counter.name == "qteSuccessRate" ? "SWRVEtotalQTESuccess" : "SWRVE" + std::string(counter.name);
        EXPECT_EQ(counter.key, expectedKey);
        // The value is raised before it is used, so the first counter gets 2 and none gets 0,
        // which is also what a missing key reads as.
        counter.Set(++value);
        EXPECT_EQ(engine::Prefs::GetInt(expectedKey, 0), value);
        // The store is changed without going through the counter. For the first one the store then
        // holds 1002, and a cached value would still give 2.
        engine::Prefs::SetInt(expectedKey, value + 1000);
        EXPECT_EQ(counter.Get(), value + 1000) << "nothing caches a counter";
    }
    for (const StoredCounter& counter : Attributes::kCounters)
        EXPECT_EQ(Attributes::GetCounter(counter.name), counter.Get()) << "by name: " << counter.name;
    // The name is one letter short of "totalWins". An unknown name must throw, since a quiet 0
    // would look like a real count.
    EXPECT_THROW((void)Attributes::GetCounter("totalWin"), std::invalid_argument);
}

TEST_F(SwrveUserAttributesTest, CountersAreThirtyTwoBitIntsThatStopAtTheirBounds) {
    struct Case {
        const char* name;
        int before;
        int after;
    };
    // Adding 1 to INT_MAX would overflow a signed int, which is undefined in C++, so the counter
    // has to stop at 2147483647. Negative stored values are not reset: -5 goes to -4.
    const Case cases[] = {
        {"from nothing", 0, 1}, {"a negative stored value", -5, -4}, {"the maximum stays", INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attributes::Set(Counter::totalWins, c.before);
        // The counter is raised by name and read by its enumerator, so both ways must lead to the
        // same stored value.
        Attributes::IncreaseCounter("totalWins");
        EXPECT_EQ(Attributes::Get(Counter::totalWins), c.after);
    }
}

TEST_F(SwrveUserAttributesTest, RatesAreSinglePrecisionPercentagesTruncated) {
    struct Case {
        const char* name;
        Counter numerator;
        Counter denominator;
        int success;
        int total;
        // Each case fills one of the two function pointers and leaves the other null, according to
        // the getter's return type. The getters take no arguments and read the counters
        // themselves, so the counts must be stored before the call.
        float (*floatRate)();
        int (*intRate)();
        int expected;
    };
    // The fraction is cut off towards zero: 2 of 3 is 66.67 and gives 66, and -1 of 3 is -33.33
    // and gives -33, where rounding down would give -34. Float getters are cut off too, so main
    // prey gives 66.0 and not 66.67. A zero denominator gives 0 whatever the numerator, as in 4 of
    // 0. INT_MAX of 1 would be a hundred times too large for an int and has to stay at the bound.
    const Case cases[] = {
        {"1 of 3 truncates to 33", Counter::totalWins, Counter::totalMissionPlays, 1, 3, nullptr,
         &Attributes::globalSuccessRate, 33},
        {"2 of 3 truncates to 66, not 67", Counter::totalWins, Counter::totalMissionPlays, 2, 3, nullptr,
         &Attributes::globalSuccessRate, 66},
        {"no plays: 0", Counter::totalWins, Counter::totalMissionPlays, 4, 0, nullptr,
         &Attributes::globalSuccessRate, 0},
        {"three predator wins of three", Counter::freelancePredatorTotalSuccess,
         Counter::freelancePredatorTotal, 3, 3, &Attributes::freelancePredatorTotalRate, nullptr, 100},
        {"main prey 2 of 3 as a float", Counter::mainContractsPreySuccess, Counter::mainContractsPreyTotal, 2,
         3, &Attributes::mainContractsPreyRate, nullptr, 66},
        {"won QTEs over launched ones, none launched", Counter::qteSuccessRate, Counter::totalQTELaunched, 5,
         0, &Attributes::QTESuccessRate, nullptr, 0},
        {"manual reloads 1 of 7", Counter::userTrigeredReloads, Counter::totalReloads, 1, 7, nullptr,
         &Attributes::manualReloads, 14},
        {"a numerator far past its denominator stays at the int bound", Counter::totalWins,
         Counter::totalMissionPlays, INT_MAX, 1, nullptr, &Attributes::globalSuccessRate, INT_MAX},
        {"a negative stored count", Counter::failsWrongKill, Counter::totalLose, -1, 3, nullptr,
         &Attributes::wrongShootFailRate, -33},
        {"time-out losses 7 of 100", Counter::failsTimeEnded, Counter::totalLose, 7, 100, nullptr,
         &Attributes::timeEndedFailRate, 7},
        {"third QTE section 2 of 3", Counter::qteThirdSectionSuccessClicks,
         Counter::qteThirdSectionTotalClicks, 2, 3, nullptr, &Attributes::qteThirdSectionRate, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and several reuse totalWins and totalMissionPlays, so both
        // counts are written afresh each time.
        Counts({{c.numerator, c.success}, {c.denominator, c.total}});
        if (c.floatRate != nullptr) {
            EXPECT_EQ(c.floatRate(), static_cast<float>(c.expected));
        }
        if (c.intRate != nullptr) {
            EXPECT_EQ(c.intRate(), c.expected);
        }
    }
}

TEST_F(SwrveUserAttributesTest, RatesOverTheRecordAndTheRecentResults) {
    Attributes::Set(Counter::totalMissionPlays, 3);
    // The bonus counts come from the player's record while the plays they are divided by are a
    // counter: 2 of 3 gives 66 and 1 of 3 gives 33.
    PlayerData::prefs().timeBonusesGained = 2;
    PlayerData::prefs().accuracyBonusesGained = 1;
    EXPECT_EQ(Attributes::bonusTimeBonusRate(), 66.0f);
    EXPECT_EQ(Attributes::accuracyBonusRate(), 33.0f);
    // Two wins among three stored results give 66. The divisor is the number of results held, not
    // ten, which would give 20.
    for (const bool won : {true, false, true}) PlayerData::SaveLastMissionResult(won);
    EXPECT_EQ(Attributes::last10MissionsSuccessRate(), 66);
}

TEST_F(SwrveUserAttributesTest, OwnedItemCountsFollowTheItemNumbersOfTheItemsBar) {
    // The amounts 1, 2 and 4 all differ, so a getter that reads another item's number shows at
    // once. Their sum, 7, also needs each of the three exactly once.
    PlayerData::SetItem(ItemsActivateHelper::kPowerRecharger, 1);
    PlayerData::SetItem(ItemsActivateHelper::kStunGrenade, 2);
    PlayerData::SetItem(ItemsActivateHelper::kCrystalBullet, 4);
    EXPECT_EQ(Attributes::totalOwnedBatteryRecharger(), 1);
    EXPECT_EQ(Attributes::totalOwnedStunGrenade(), 2);
    EXPECT_EQ(Attributes::totalOwnedCrystalBullet(), 4);
    EXPECT_EQ(Attributes::totalOwnedBoosts(), 7);
}

TEST_F(SwrveUserAttributesTest, TheStrongestGunIsNamedByGroupAndOwnedLevel) {
    // The gun table is loaded before the search, which needs the guns' data to compare their
    // damage.
    GameDataHolder::LoadGuns();
    for (int group = 0; group < Constants::gunCount; ++group) PlayerData::SetOwnedGun(group, 0);
    EXPECT_EQ(Attributes::highestDmgGunID(), -1) << "no gun owned";
    PlayerData::SetOwnedGun(3, 4);
    // Checked first, so that a failure in the number below points to how it is put together and
    // not to the choice of gun.
    ASSERT_EQ(GlobalHelper::GetGunWithHighestDmg(), 3);
    // The number is the group times 15 plus the stored level, here 45 + 4 = 49. The level goes in
    // as it is stored, without taking 1 off.
    EXPECT_EQ(Attributes::highestDmgGunID(), 3 * 15 + 4)
        << "the owned level, not the group's strongest record";
}

TEST_F(SwrveUserAttributesTest, PlayTimeReadsAsHoursWithAtMostTwoDecimals) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are divided by 3600 and trailing zeros dropped: 4000 s is 1.111 hours and reads
    // "1.11", while 3600 s reads "1" and not "1.00". 17 s is 0.0047 hours, too little for two
    // decimals, and reads "0".
    const Case cases[] = {{0, "0"}, {5400, "1.5"}, {3600, "1"}, {4000, "1.11"}, {36, "0.01"}, {17, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::Prefs::SetFloat(PlayerPrefsController::timeSpentInGamePrefs, c.seconds);
        EXPECT_EQ(Attributes::playerTimeInGame(), c.text);
    }
}

TEST_F(SwrveUserAttributesTest, EnergySpentPerMapIsZeroForAMapWithNone) {
    // Entries pair a map's number with its energy. Map 3 has 4 in one table and 2 in the other,
    // and map 1 is in the first table alone, so a getter reading the wrong table gives a wrong
    // number.
    PlayerData::energySpentOnMap.entries = {{1, 12}, {3, 4}};
    PlayerData::energySpentOnFreelanceMap.entries = {{3, 2}};
    EXPECT_EQ(Attributes::GetEnergySpentOnMap(3), 4);
    EXPECT_EQ(Attributes::GetEnergySpentOnMap(2), 0);
    EXPECT_EQ(Attributes::GetEnergySpentOnFreelanceMap(3), 2);
    EXPECT_EQ(Attributes::GetEnergySpentOnFreelanceMap(1), 0);
}

// The keys each mode adds after the four every mode has, in order.
TEST_F(SwrveUserAttributesTest, ThePostGameAttributesFollowTheModeJustPlayed) {
    GameDataHolder::LoadGuns();
    const std::vector<std::string> always = {"monetization_soft_balance", "monetization_hard_balance",
                                             "can_afford_next_unlocked_weapon",
                                             "missing_X_money_for_next_unlocked_weapon"};
    const std::vector<std::string> qte = {"qte_success_rate", "qte_point1_success_rate",
                                          "qte_point2_success_rate", "qte_point3_success_rate"};
    // Puts the four common keys in front of a mode's own groups, so each case lists just what its
    // mode adds.
    const auto join = [&always](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> keys = always;
        for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    struct Case {
        const char* name;
        MissionModes mode;
        std::vector<std::string> keys;
    };
    // The QTE group is not the same for all modes: freelance prey goes without it, and its place
    // differs, before the contract rates for a main contract but after the rate for a freelance
    // predator. A mode of None gets the four common keys and nothing more.
    const Case cases[] = {
        {"main contract", MissionModes::Mission,
         join({{"highest_main_contracts_completed"},
               qte,
               {"main_contracts_success_rate", "main_contracts_predator_success_rate",
                "main_contracts_prey_success_rate", "highest_unlocked_main_contract_tries"}})},
        {"boss", MissionModes::Boss,
         join({{"highest_mutant_contracts_completed"}, qte, {"highest_unlocked_boss_tries"}})},
        {"freelance prey", MissionModes::FreelancePrey, join({{"freelance_prey_success_rate"}})},
        {"freelance predator", MissionModes::FreelanceHunter,
         join({{"freelance_predator_success_rate"}, qte})},
        {"daily hunt", MissionModes::DailyHunting, join({{"daily_hunting_success_rate"}, qte})},
        {"no mode", MissionModes::None, always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> keys;
        // Keys are gathered into a vector in the order they come, so a changed order or a key
        // given twice fails as well as a missing one.
        for (const auto& [key, value] : Attributes::PostGameAttributes(c.mode)) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(SwrveUserAttributesTest, PostGameValuesAreDecimalTexts) {
    GameDataHolder::LoadGuns();
    PlayerData::SetGold(1234, false);
    // The prey counters are left out on purpose of the expected "0": with no prey contract
    // counted, the rate's denominator is zero.
    Counts({{Counter::mainContractsTotalSuccess, 2},
            {Counter::mainContractsTotal, 3},
            {Counter::qteSuccessRate, 5},
            {Counter::mainContractTries, 4},
            {Counter::qteFirstSectionSuccessClicks, 1},
            {Counter::qteFirstSectionTotalClicks, 3}});
    std::map<std::string, std::string> values;
    // The map is for looking values up by key. A key that was not sent reads as an empty text
    // there, which fails the comparison.
    for (auto& [key, value] : Attributes::PostGameAttributes(MissionModes::Mission)) values[key] = value;
    EXPECT_EQ(values["monetization_soft_balance"], "1234");
    // 2 of 3 is cut to 66 before it becomes text, and the float is written as "66", without a
    // decimal point or zeros.
    EXPECT_EQ(values["main_contracts_success_rate"], "66") << "a float rate in its shortest form";
    EXPECT_EQ(values["main_contracts_prey_success_rate"], "0");
    EXPECT_EQ(values["qte_success_rate"], "5") << "the count of won QTEs";
    EXPECT_EQ(values["qte_point1_success_rate"], "33");
    EXPECT_EQ(values["highest_unlocked_main_contract_tries"], "4");
    // The last unlocked mission is not completed yet, so the number sent is one lower.
    EXPECT_EQ(values["highest_main_contracts_completed"],
              std::to_string(PlayerData::GetLastMissionsUnlockedGlobal() - 1));
}

TEST_F(SwrveUserAttributesTest, EachShopVisitIsStoredAtOnce) {
    FacebookEvent::totalShopEntries();
    FacebookEvent::totalShopEntries();
    // The visits have a key of their own, without the "SWRVE" prefix. Reading the store directly
    // shows that both visits arrived there without any further call.
    EXPECT_EQ(engine::Prefs::GetInt("totalShopPrefs", 0), 2);
    FacebookEvent::ItemClickedEvent("gold_pack_1");
    FacebookEvent::InitiatedCheckout("gold_pack_1");
    EXPECT_EQ(FacebookEvent::shopEntry(), 2) << "the purchase hooks count nothing";
}

// The store reaches the disk when the application pauses, resumes or quits,
// never on a counter's write. Measured against the same run without the
// component, since the engine flushes at quit on its own.
TEST(SwrveUserAttributesFlushTest, CountersAreFlushedOnPauseAndQuitOnly) {
    // This test does not use the fixture, so it clears the saved state itself, here and at its
    // end. Between the two runs nothing is cleared, which the count of 10 depends on.
    prefs_testing::ResetSavedStateStatics();
    // Performs one fixed run and returns how many saves each of its five steps caused, in the
    // order: writes with a frame, pause, resume, going inactive, quit. The engine is local to the
    // call, so the first run's engine is gone before the second starts.
    const auto flushesOfARun = [](bool withComponent) {
        engine::Engine engine;
        engine::GameObject& holder = engine.world().CreateObject("attributes");
        if (withComponent) holder.AddComponent<SwrveUserAttributesManager>();
        std::vector<int> flushes;
        // The baseline is taken after the component has been added, so saves made while setting up
        // are not charged to the first step.
        int before = engine::Prefs::SaveCount();
        const auto step = [&flushes, &before] {
            // Notes the saves since the previous step, then moves the baseline, so each number
            // belongs to one step alone.
            flushes.push_back(engine::Prefs::SaveCount() - before);
            before = engine::Prefs::SaveCount();
        };
        // Each pass reads the count and writes it back one higher. That makes six writes in the
        // step, with totalWins, and a component that flushed on a write would stand out from the
        // bare run.
        for (int shot = 0; shot < 5; ++shot) Attributes::SetNonQTEShoots(Attributes::nonQTEShoots() + 1);
        Attributes::IncreaseCounter("totalWins");
        engine.RunFrame();
        step();
        engine.Pause(true);
        step();
        engine.Pause(false);
        step();
        holder.SetActive(false);
        step();
        // The holder is made active again before the quit, so the last step measures the component
        // in its active state. A save caused by the reactivation would be counted in that step
        // too.
        holder.SetActive(true);
        engine.Quit();
        step();
        return flushes;
    };
    const std::vector<int> without = flushesOfARun(false);
    const std::vector<int> with = flushesOfARun(true);
    // Checked before the indexed reads below, which would run past the end of a shorter vector.
    ASSERT_EQ(with.size(), 5u);
    EXPECT_EQ(with[0], without[0]) << "no flush on a set";
    EXPECT_EQ(with[1], without[1] + 1) << "pause";
    EXPECT_EQ(with[2], without[2] + 1) << "resume";
    EXPECT_EQ(with[3], without[3]) << "going inactive gathers the attributes, but does not flush";
    EXPECT_EQ(with[4], without[4] + 1) << "quit";
    // Each run adds 5 to the stored count, so the second goes on from 5 and ends at 10.
    EXPECT_EQ(Attributes::nonQTEShoots(), 10) << "both runs counted into the same store";
    prefs_testing::ResetSavedStateStatics();
}

}  // namespace
